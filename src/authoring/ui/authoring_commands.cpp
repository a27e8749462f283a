#include "authoring/ui/authoring_commands.h"

namespace snibox {

CommandRows authoringCommandRows() { return {}; }

}  // namespace snibox
