#pragma once
// The command table's rows for importing entries, editing a header, extending the search keys.
#include "program/command_row.h"

namespace snibox {

CommandRows authoringCommandRows();

}  // namespace snibox
