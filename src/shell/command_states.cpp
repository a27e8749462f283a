#include "shell/command_states.h"

#include "archive/archive_operations.h"
#include "program/command_sets.h"
#include "shell/command_table.h"
#include "shell/entry_list_window.h"
#include "editor/ui/editor_window.h"
#include "shell/entry_viewer.h"
#include "shell/shell_context.h"
#include "ui/application.h"
#include "ui/desktop.h"

namespace snibox::shell {

void disableUnavailableCommands(ui::Application& app, const CommandTable& commands) {
    for (ui::CommandId c : kFeatureCommands)
        if (!commands.has(c)) app.disableCommand(c);
}

void updateCommandStates(ShellContext& context, const CommandTable& commands) {
    ui::Application& app = context.app();
    ArchiveState& a = context.archive();
    EntryListWindow* entryList = context.entryList();
    switch (context.mode()) {
        case ProgramMode::Editing: return;  // entering and leaving it set the states
        case ProgramMode::Positioning: app.disableCommands(positioningCommands()); return;
        case ProgramMode::NoArchive:
            app.disableCommands(archiveCommands());
            disableUnavailableCommands(app, commands);
            return;
        case ProgramMode::Viewing: break;
    }
    ui::View* active = app.desktop()->activeWindow();
    const bool viewerActive =
        active && active == static_cast<ui::View*>(context.viewer().textWindow()) && active->visible();
    if (viewerActive) {
        app.disableCommand(cmViewEntry);
        app.enableCommand(cmExtendSearchKeys);
    } else {
        app.enableCommand(cmViewEntry);
        app.disableCommand(cmExtendSearchKeys);
    }
    const bool listActive = active && active == entryList && active->visible();
    if (listActive) {
        app.disableCommand(cmEntryList);
        app.enableCommand(cmPositionEntry);
    } else {
        app.disableCommand(cmPositionEntry);
        app.enableCommand(cmEntryList);
    }
    const int place = entryList ? entryList->selectedPlace() : -1;
    const bool selectedDeleted = place >= 0 && place < static_cast<int>(a.entryIndex.size()) &&
                                 hasFlag(a.entryIndex[static_cast<std::size_t>(place)], efDeleted);
    if (a.currentNumber == a.firstUndeleted && a.currentNumber == a.lastUndeleted) app.disableCommand(cmDeleteEntry);
    // A deleted entry can always be undeleted, also while a single undeleted one is left.
    else if (selectedDeleted) app.enableCommand(cmDeleteEntry);
    if (selectedDeleted) app.disableCommand(cmViewEntry);
    if (a.archiveChanged) {
        app.enableCommand(cmSaveChanges);
        app.enableCommand(cmDiscardChanges);
    }
    updateNavigationCommands(a);
    disableUnavailableCommands(app, commands);
}

}  // namespace snibox::shell
