// export and import: an archive as a folder of UTF-8 text files and back.
#include "cli/swg_commands.h"

namespace snibox::cli {

int exportCommand(const Arguments&) { return fail("export: not yet"); }
int importCommand(const Arguments&) { return fail("import: not yet"); }

}  // namespace snibox::cli
