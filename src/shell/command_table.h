#pragma once
// The command table: every row of the shell and of the subsystems, looked up by command.
#include <vector>

#include "program/command_row.h"

namespace snibox::shell {

class CommandTable {
public:
    // The shell's rows and those of archive operations, options, authoring, search and
    // output.
    CommandTable();
    // The handler of a command, or nullptr when no row has it.
    CommandHandler find(ui::CommandId command) const;
    bool has(ui::CommandId command) const { return find(command) != nullptr; }

private:
    std::vector<CommandRow> rows_;
};

}  // namespace snibox::shell
