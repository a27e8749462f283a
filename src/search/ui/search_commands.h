#pragma once
// The command table's rows for searching the open archive or all archives.
#include "program/command_row.h"

namespace snibox {

CommandRows searchCommandRows();

}  // namespace snibox
