#include "archive/ui/archive_commands.h"

namespace snibox {

CommandRows archiveCommandRows() { return {}; }

}  // namespace snibox
