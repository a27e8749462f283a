#pragma once
// The command table's rows for the options dialogs.
#include "program/command_row.h"

namespace snibox {

CommandRows settingsCommandRows();

}  // namespace snibox
