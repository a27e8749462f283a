#include "search/ui/search_commands.h"

namespace snibox {

CommandRows searchCommandRows() { return {}; }

}  // namespace snibox
