/*
 * Ties command ids to small handlers that share one signature, and hands the table out through
 * shellCommandRows(). A handler keeps no state of its own: it reaches the archive, the windows and
 * the application through the context it is given. Most pass the work straight on; moving between
 * entries, the info box and the shell do their steps here.
 */
#include "shell/shell_commands.h"

#include <cstdlib>

#include "archive/archive_operations.h"
#include "platform/codepage437.h"
#include "platform/user_shell.h"
#include "program/archive_reports.h"
#include "program/command_ids.h"
#include "shell/archive_file_commands.h"
#include "shell/help_window.h"
#include "shell/shell_prompt.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/static_text.h"

namespace snibox::shell {

namespace {

void showInfo(ProgramContext& context, const ui::Event&) {
    ui::Dialog box(ui::Rect(0, 0, 70, 18), dosText("Programm-Info"));
    box.setOption(ui::ofCentered, true);
    box.add<ui::StaticText>(ui::Rect(3, 3, 67, 8),
                            dosText("\x03Snibox\n\n\x03Verwaltung von SWAG-Archiven\n\n\x03Version 3.00"));
    box.add<ui::Button>(ui::Rect(48, 10, 58, 12), dosText("O~k~"), ui::cmOK, ui::bfDefault);
    // The box lives on the stack, which is enough because execView() returns only after the modal
    // loop has ended.
    context.app().execView(box);
}

// The user's shell with the program's prompt; the screen comes back afterwards.
void dosShell(ProgramContext& context, const ui::Event&) {
    const std::string shell = userShell(std::getenv("SHELL"));
    ui::Application& app = context.app();
    // The order matters: the backend lets go of the terminal before the child shell runs and takes
    // it back afterwards, else both would use it at once.
    app.backend().suspend();
    runUserShell(shell, shellPromptEnvironment(shell, terminalUnderstandsAnsi(std::getenv("TERM"))));
    app.backend().resume();
    // Only marks the screen for repainting; the drawing happens when the event loop next flushes.
    app.invalidate();
}

void showClipboard(ProgramContext& context, const ui::Event&) { context.showClipboard(); }

void changeArchive(ProgramContext& context, const ui::Event&) { loadDialog(context); }
// Saving and discarding share one function; the flag is true for discarding.
void saveChanges(ProgramContext& context, const ui::Event&) { saveOrDiscard(context, false); }
void discardChanges(ProgramContext& context, const ui::Event&) { saveOrDiscard(context, true); }

// Serves four rows of the table and tells them apart by the command in the event. Without an open
// archive it does nothing.
void goToNeighbour(ProgramContext& context, const ui::Event& event) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen) return;
    const ui::CommandId c = event.message.command;
    // The last branch takes whatever the first three do not, so a fifth command bound to this
    // handler would move to the previous marked entry until it gets a test of its own.
    const EntrySelector selector = c == cmNextEntry       ? EntrySelector::NextUndeleted
                                   : c == cmPreviousEntry ? EntrySelector::PreviousUndeleted
                                   : c == cmNextMarked    ? EntrySelector::NextMarked
                                                          : EntrySelector::PreviousMarked;
    // Messages from the move come first; header and text are then shown again whether or not there
    // were any.
    showArchiveMessages(context, goToEntry(a, selector, false).messages);
    context.showEntryHeader();
    context.showEntryText();
}

void entryList(ProgramContext& context, const ui::Event&) { context.showEntryList(); }

// Entering needs an open archive, while leaving is passed on unconditionally.
void editorOn(ProgramContext& context, const ui::Event&) {
    if (context.archive().archiveOpen) context.enterEditorMode();
}

void editorOff(ProgramContext& context, const ui::Event&) { context.leaveEditorMode(); }

constexpr CommandRow kRows[] = {
    {cmShowClipboard, showClipboard},
    {cmChangeArchive, changeArchive},
    {cmSaveChanges, saveChanges},
    {cmDiscardChanges, discardChanges},
    {cmNextEntry, goToNeighbour},
    {cmPreviousEntry, goToNeighbour},
    {cmNextMarked, goToNeighbour},
    {cmPreviousMarked, goToNeighbour},
    {cmEntryList, entryList},
    {cmAbout, showInfo},
    {cmDosShell, dosShell},
    {cmEditorOn, editorOn},
    {cmEditorOff, editorOff},
    {ui::cmHelp, showHelp},
};

}  // namespace

CommandRows shellCommandRows() { return kRows; }

}  // namespace snibox::shell
