/*
 * Connects command ids to handlers that work on the open archive and then bring the screen up to
 * date. A handler returns at once when no archive is open, asks for input through a modal dialog
 * where it needs some, and hands the answer to an archive operation on the shared ArchiveState.
 * What comes back is shown in order: the operation's messages, then a box chosen from its outcome,
 * and after writing another archive the replace warnings. Handlers that change entries or the
 * subject redraw the list and the header themselves.
 */
#include "archive/ui/archive_commands.h"

#include <optional>

#include "archive/archive_operations.h"
#include "archive/entry_copy.h"
#include "archive/entry_deletion.h"
#include "archive/new_archive.h"
#include "archive/ui/archive_dialogs.h"
#include "archive/ui/archive_operation_texts.h"
#include "dialogs/ui/file_dialog.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/archive_reports.h"
#include "program/command_ids.h"
#include "program/replace_reports.h"
#include "ui/application.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/message_box.h"
#include "ui/radio_buttons.h"

namespace snibox {

namespace {

using namespace snibox::shell;

// An outcome with nothing to say has an empty text and opens no box, so handlers pass their
// results on without testing for success first.
void show(ProgramContext& context, const OperationText& text) {
    if (!text.text.empty()) context.showMessage(text.text, text.flags);
}

ui::CommandId runDialog(ProgramContext& context, ui::Dialog& dialog) {
    return context.app().desktop()->execView(dialog);
}

void deleteEntry(ProgramContext& context, const ui::Event&) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen) return;
    const int selected = context.selectedPlace();
    // A negative place falls back to the current entry. The test has to come before the cast,
    // which would turn -1 into a huge index.
    const std::size_t place = selected >= 0 ? static_cast<std::size_t>(selected) : a.currentIndex;
    const DeleteToggleResult result = toggleDeleted(a, place);
    showArchiveMessages(context, result.messages);
    context.redrawEntryList();
    context.showEntryHeader();
    context.showEntryText();
    // The box comes last, after the list, header and text have been refreshed for the new state.
    show(context, deleteToggleText(result.toggle));
}

void copyEntries(ProgramContext& context, bool onlyCurrent) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen) return;
    // The copy of a single entry works on the archive's current entry, so the list's selection has
    // to be followed before copyEntriesTo runs.
    if (onlyCurrent) context.followListSelection();
    dialogs::FileDialog dialog(addBackslash(context.settings().SwagDir) + "*.SWG",
                               dosText("Zieldatei für Verschieben wählen"),
                               false,
                               &context.history());
    dialog.setHelpCtx(hcChooseFile);
    if (runDialog(context, dialog) == ui::cmCancel) return;
    const std::string target = dialog.getFileName();
    // An empty name or a refusal by mayReplaceLinked ends the command here, before copyEntriesTo
    // is reached.
    if (target.empty() || !mayReplaceLinked(context, target)) return;
    // A file error while the target is written: the box names the file and the reason;
    // the open archive is as it was.
    const CopyResult result = copyEntriesTo(a, target, onlyCurrent);
    showArchiveMessages(context, result.messages);
    show(context, copyRefusalText(result.outcome, target));
    reportReplaceWarnings(context, result.warnings);
}

void copyCurrent(ProgramContext& context, const ui::Event&) { copyEntries(context, true); }
void copyMarked(ProgramContext& context, const ui::Event&) { copyEntries(context, false); }

void newArchive(ProgramContext& context, const ui::Event&) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen) return;
    NewArchiveDialog d = makeNewArchiveDialog();
    if (runDialog(context, *d.dialog) != ui::cmOK) return;
    const Cp437Text name = d.name->text();
    const Cp437Text subject = d.subject->text();
    // A bad name ends the command before the selection is followed or an archive is made. The
    // dialog is not shown again, so its input has to be entered anew.
    if (!isValidArchiveName(name)) {
        show(context, newArchiveRefusalText(NewArchiveOutcome::InvalidName));
        return;
    }
    context.followListSelection();
    const NewArchiveResult result = createArchiveFromEntry(a, context.settings().SwagDir, name, subject);
    showArchiveMessages(context, result.messages);
    show(context, newArchiveRefusalText(result.outcome));
    reportReplaceWarnings(context, result.warnings);
    // The entry's flags are 0 now: its mark and letters go from the list and the header.
    context.redrawEntryList();
    context.showEntryHeader();
}

void editArchiveSubject(ProgramContext& context, const ui::Event&) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen) return;
    SubjectDialog d = makeSubjectDialog(a.archivePath, a.archiveSubject);
    // Cancel leaves this without a value, while OK on an emptied line gives an empty text;
    // changeArchiveSubject can tell the two apart. Titles and views are renewed only when it
    // returns true.
    std::optional<Cp437Text> entered;
    if (runDialog(context, *d.dialog) == ui::cmOK) entered = d.subject->text();
    if (!changeArchiveSubject(a, entered)) return;
    context.setViewerTitle(a.archiveSubject);
    context.setEntryListTitle(a.archiveSubject);
    context.showEntryHeader();
    context.redrawEntryList();
}

void resetFlags(ProgramContext& context, const ui::Event&) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen) return;
    FlagResetDialog d = makeFlagResetDialog();
    std::optional<FlagReset> choice;
    // Scope item 1 stands for the whole file, item 0 for the current entry. The mask drops bits
    // outside frAllBoxes before the value is narrowed to 8 bits. After Cancel, resetStorableFlags
    // is still called, with an empty choice.
    if (runDialog(context, *d.dialog) == ui::cmOK)
        choice = FlagReset{d.scope->value() == 1, static_cast<std::uint8_t>(d.boxes->value() & frAllBoxes)};
    resetStorableFlags(a, choice);
    context.redrawEntryList();
    context.showEntryHeader();
}

constexpr CommandRow kRows[] = {
    {cmDeleteEntry, deleteEntry},
    {cmCopyEntry, copyCurrent},
    {cmCopyMarked, copyMarked},
    {cmNewArchive, newArchive},
    {cmEditArchiveSubject, editArchiveSubject},
    {cmResetFlags, resetFlags},
};

}  // namespace

CommandRows archiveCommandRows() { return kRows; }

}  // namespace snibox
