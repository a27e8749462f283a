#pragma once
// The command table's rows of the shell itself: choosing, saving and discarding the
// archive, moving between entries, the windows, editor mode, the info box and the shell.
#include "program/command_row.h"

namespace snibox::shell {

CommandRows shellCommandRows();

}  // namespace snibox::shell
