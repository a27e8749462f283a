#pragma once
// The command table's rows for the archive operations: deleting, copying entries, a new archive, the subject, resetting flags.
#include "program/command_row.h"

namespace snibox {

CommandRows archiveCommandRows();

}  // namespace snibox
