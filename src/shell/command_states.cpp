/*
 * Computes which commands are enabled. commandStateFacts collects the mode, the window in front,
 * the selection and the clipboard abilities; commandStates works from these facts and the present
 * set alone and gathers what to switch off; updateCommandStates runs both and sets the result. A
 * caller therefore changes the program's state first and calls updateCommandStates afterwards.
 */
#include "shell/command_states.h"

#include "archive/open_archive.h"
#include "editor/ui/editor_window.h"
#include "program/command_sets.h"
#include "shell/command_table.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"
#include "shell/shell_context.h"
#include "ui/application.h"
#include "ui/desktop.h"

namespace snibox::shell {

namespace {

// What an open archive switches off in every mode but the positioning's own keys.
ui::CommandSet offWithOpenArchive(const CommandStateFacts& f) {
    const ArchiveState& a = *f.archive;
    const bool editing = f.mode == ProgramMode::Editing;
    // In editor mode the edited text is the viewer's window, also behind the clipboard.
    const bool viewerActive = editing || f.viewerActive;
    const bool listActive = !editing && f.listActive;
    ui::CommandSet off = ui::CommandSet::none();
    // With the text in front cmViewEntry goes off and cmExtendSearchKeys is left alone; otherwise
    // it is the other way round. The next line treats the list's pair alike.
    off.enable(viewerActive ? cmViewEntry : cmExtendSearchKeys);
    off.enable(listActive ? cmEntryList : cmPositionEntry);
    if (f.selectedDeleted) off.enable(ui::CommandSet{cmViewEntry, cmShowEntry});
    // The last undeleted entry cannot go; a deleted selection can always come back.
    const std::uint16_t n = a.currentNumber;
    if (n == a.firstUndeleted && n == a.lastUndeleted && !f.selectedDeleted) off.enable(cmDeleteEntry);
    if (!a.archiveChanged) off.enable(ui::CommandSet{cmSaveChanges, cmDiscardChanges});
    // The limits are the outermost undeleted entries, not the ends of the index: with undeleted
    // entries from 2 to 9, entry 2 loses cmPreviousEntry and entry 9 loses cmNextEntry.
    if (!(n > a.firstUndeleted)) off.enable(cmPreviousEntry);
    if (!(n < a.lastUndeleted)) off.enable(cmNextEntry);
    // kNoMarkedEntry has to be ruled out before the comparison. With the first mark at 3, entry 5
    // keeps the command and entry 3 loses it.
    if (!(a.firstMarked != kNoMarkedEntry && n > a.firstMarked)) off.enable(cmPreviousMarked);
    if (!(n < a.lastMarked)) off.enable(cmNextMarked);
    return off;
}

}  // namespace

ui::CommandSet commandStates(const CommandStateFacts& f, const ui::CommandSet& current) {
    ui::CommandSet off = ui::CommandSet::none();
    // Without a table this check is left out; with one, a feature command that has no handler goes
    // off in every mode.
    if (f.rows)
        for (CommandId c : kFeatureCommands)
            if (!f.rows->has(c)) off.enable(c);
    if (!f.systemCopy) off.enable(cmCopyToWindows);
    if (!f.systemPaste) off.enable(cmPasteFromWindows);
    if (f.mode != ProgramMode::Editing) off.enable(editorModeCommands());
    switch (f.mode) {
        case ProgramMode::NoArchive: off.enable(archiveCommands()); break;
        case ProgramMode::Viewing: off.enable(offWithOpenArchive(f)); break;
        case ProgramMode::Positioning:
            off.enable(offWithOpenArchive(f));
            off.enable(positioningCommands());
            break;
        case ProgramMode::Editing:
            off.enable(offWithOpenArchive(f));
            off.enable(frozenInEditorMode());
            // Switched off here even when archiveChanged is set, a case in which
            // offWithOpenArchive leaves both on.
            off.enable(ui::CommandSet{cmSaveChanges, cmDiscardChanges});
            // From the clipboard F3 goes back to the edited text.
            if (!f.clipboardShown) off.enable(cmEditorOn);
            break;
    }
    ui::CommandSet states = current;
    // Enabling the ruled commands first wipes their former state, and removing off afterwards
    // gives it the last word. In the reverse order the ruled commands in off would come back on.
    states.enable(ruledCommands());
    states.disable(off);
    return states;
}

CommandStateFacts commandStateFacts(ShellContext& context, const CommandTable& commands) {
    CommandStateFacts f;
    f.mode = context.mode();
    f.archive = &context.archive();
    f.rows = &commands;
    // Without a desktop no window counts as active, and both the viewer's and the list's fact
    // become false.
    const ui::View* active = context.app().desktop() ? context.app().desktop()->activeWindow() : nullptr;
    const ui::View* text = context.viewer().textWindow();
    f.viewerActive = active && active == text && active->visible();
    EntryListWindow* list = context.entryList();
    f.listActive = active && active == list && active->visible();
    const ArchiveState& a = context.archive();
    const int place = list ? list->selectedPlace() : -1;
    // A missing list gives place -1, which the range test turns into false before entryIndex is
    // read.
    f.selectedDeleted = place >= 0 && place < static_cast<int>(a.entryIndex.size()) &&
                        hasFlag(a.entryIndex[static_cast<std::size_t>(place)], efDeleted);
    f.clipboardShown = context.clipboardShown();
    f.systemCopy = context.systemClipboardCopies();
    f.systemPaste = context.systemClipboardPastes();
    return f;
}

void updateCommandStates(ShellContext& context, const CommandTable& commands) {
    ui::Application& app = context.app();
    app.setCommands(commandStates(commandStateFacts(context, commands), app.commands()));
}

}  // namespace snibox::shell
