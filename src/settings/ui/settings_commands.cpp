#include "settings/ui/settings_commands.h"

namespace snibox {

CommandRows settingsCommandRows() { return {}; }

}  // namespace snibox
