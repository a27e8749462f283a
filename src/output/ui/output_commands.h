#pragma once
// The command table's rows for extracting entries to source files and compiling them.
#include "program/command_row.h"

namespace snibox {

CommandRows outputCommandRows();

}  // namespace snibox
