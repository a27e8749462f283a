#include "output/ui/output_commands.h"

namespace snibox {

CommandRows outputCommandRows() { return {}; }

}  // namespace snibox
