#pragma once
// The command states, computed from the mode and the archive state after every change.
#include "program/program_mode.h"
#include "ui/command_set.h"

namespace snibox {
class ArchiveState;
}

namespace snibox::ui {
class Application;
}

namespace snibox::shell {

class CommandTable;
class ShellContext;

// What the states depend on; nothing of it is a command's state.
struct CommandStateFacts {
    ProgramMode mode = ProgramMode::NoArchive;
    const ArchiveState* archive = nullptr;
    const CommandTable* rows = nullptr;  // a command without a row stays off
    bool viewerActive = false;           // the viewer's text window is in front
    bool listActive = false;             // the entry list is in front
    bool selectedDeleted = false;        // the list's selection is a deleted entry
    bool clipboardShown = false;         // the clipboard window is visible
    bool systemCopy = false;             // a clipboard tool can take a copy
    bool systemPaste = false;            // a clipboard tool can give a text
};

// The one rule: every command of ruledCommands() gets its state from the facts; the
// editors' own commands keep theirs from `current` unless the facts switch them off.
ui::CommandSet commandStates(const CommandStateFacts& facts, const ui::CommandSet& current);

// The facts of the running program.
CommandStateFacts commandStateFacts(ShellContext& context, const CommandTable& commands);

// Applies the rule to the application's commands; every change of the program's state
// ends with it, and the idle turn runs it too.
void updateCommandStates(ShellContext& context, const CommandTable& commands);

}  // namespace snibox::shell
