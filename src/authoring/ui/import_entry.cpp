/*
 * Takes a source file from the user's choice to a new current entry. The file is read into the
 * same text buffer that holds the current entry's text, so a failure after that point has to bring
 * the current entry back. The shared header record is filled by the dialog beforehand or derived
 * from the loaded text afterwards, and is put back if the entry cannot be added.
 */
#include "authoring/ui/import_entry.h"

#include "archive/open_archive.h"
#include "authoring/auto_header.h"
#include "authoring/new_entry.h"
#include "authoring/read_source_file.h"
#include "authoring/ui/header_dialog.h"
#include "dialogs/ui/file_dialog.h"
#include "editor/editor_state.h"
#include "editor/ui/file_source_editor.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/archive_reports.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

namespace snibox {

namespace {

constexpr std::uint16_t hcSourceFileDialog = 0x0900;
constexpr std::uint16_t kLabelSearch =
    EditorFlag::caseSensitive | EditorFlag::wholeWordsOnly | EditorFlag::copyRestOfLine;

// The chosen source file's full path, or empty after cancel.
std::string chooseSourceFile(ProgramContext& context) {
    const std::string wildcard = addBackslash(context.settings().ImportDir) + "*.pas";
    dialogs::FileDialog dialog(wildcard, dosText("Laden des Quellcodes"), false, &context.history());
    dialog.setHelpCtx(hcSourceFileDialog);
    if (context.app().desktop()->execView(dialog) == ui::cmCancel) return {};
    return dialog.getFileName();
}

void showError(ProgramContext& context, const std::string& utf8) {
    context.showMessage(utf8, ui::mfError | ui::mfOKButton);
}

// The text buffer held another text for a while; the current entry's comes back.
void reloadCurrentEntry(ProgramContext& context) {
    ArchiveState& archive = context.archive();
    // An archive without entries has nothing to load again.
    if (!archive.entryIndex.empty()) showArchiveMessages(context, goToEntry(archive, archive.currentNumber).messages);
}

// A UTF-8 file held characters that code page 437 lacks.
std::string replacedCharactersText(std::size_t count) {
    if (count == 1) return "1 Zeichen der UTF-8-Datei fehlt im DOS-Zeichensatz\nund wurde zu \"?\".";
    return std::to_string(count) + " Zeichen der UTF-8-Datei fehlen im DOS-Zeichensatz\nund wurden zu \"?\".";
}

}  // namespace

// The text is shown first because the search runs in the viewer's editor. The callback answers
// each label deriveHeader asks for with the text found for it, or with nullopt when the label does
// not occur.
void autoHeader(ProgramContext& context, HeaderRecord& record) {
    context.showEntryText();
    FileSourceEditor& editor = context.viewerEditor();
    deriveHeader(record, [&](std::string_view label) -> std::optional<Cp437Text> {
        if (!editor.search(label, kLabelSearch)) return std::nullopt;
        return context.editorState().foundText;
    });
}

void importEntry(ProgramContext& context) {
    ArchiveState& archive = context.archive();
    if (!archive.archiveOpen) return;
    HeaderRecord& record = context.state().header;
    const bool automatic = context.settings().has(kAutomaticHeader);
    // A cancel here or in the file dialog leaves the text buffer as it was.
    if (!automatic && !headerDialog(context, "Angaben zum neuen Archiveintrag")) return;

    const std::string path = chooseSourceFile(context);
    if (path.empty()) return;
    const SourceReadResult read = readSourceFile(path, archive.buffers, SourceBytes::FromLinux);
    if (!read.ok()) {
        // The read may already have blanked the buffer or filled part of it.
        reloadCurrentEntry(context);
        showError(context, sourceReadErrorText(read, path));
        return;
    }
    // Set before autoHeader, which shows and searches the text just read.
    archive.setLoadedTextLength(read.textLength);

    // A failure from here on leaves the record as the dialog left it.
    const HeaderRecord confirmed = record;
    if (automatic) {
        // Emptied so that a label missing from this text does not leave the value of an earlier
        // entry standing.
        record.clear();
        autoHeader(context, record);
    }
    const EntryHeader header =
        newEntryHeader(record, toCp437(path, LineEnds::Glyphs), read.textLength, context.app().clock().localTime());
    const NewEntryOutcome added = addNewEntry(archive, header, read.textLength);
    // addNewEntry refuses a full index without touching the buffer, which still holds the file's
    // text, so the reload is done here.
    if (added.result == NewEntryResult::IndexFull) {
        record = confirmed;
        reloadCurrentEntry(context);
        showError(context, "Das Archiv kann keine weiteren Einträge aufnehmen.");
        return;
    }
    // No reload in this case: addNewEntry has already loaded the current entry again, and its
    // messages include what that had to say.
    if (added.result == NewEntryResult::Failed) {
        record = confirmed;
        showArchiveMessages(context, added.messages);
        return;
    }
    // The list's range grows before goToEntry, because the current number now names the entry just
    // added.
    context.refreshEntryListRange();
    showArchiveMessages(context, goToEntry(archive, archive.currentNumber).messages);
    context.redrawEntryList();
    // Told last, as the import has succeeded all the same.
    if (read.replaced > 0)
        context.showMessage(replacedCharactersText(read.replaced), ui::mfInformation | ui::mfOKButton);
}

}  // namespace snibox
