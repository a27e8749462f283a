#pragma once
// The command states that follow the program's state, renewed on every idle turn.
namespace snibox::ui {
class Application;
}

namespace snibox::shell {

class CommandTable;
class ShellContext;

// Re-establishes the states of the non-editor states: positioning, no archive, which
// window is active, a single undeleted entry, a deleted selection, unsaved changes.
void updateCommandStates(ShellContext& context, const CommandTable& commands);
// Commands whose work has no row in the command table stay off, never pretending.
void disableUnavailableCommands(ui::Application& app, const CommandTable& commands);

}  // namespace snibox::shell
