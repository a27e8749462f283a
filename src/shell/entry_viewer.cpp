/*
 * Keeps a header window with the entry's data and a text window that serves both for reading and
 * for editing. Both are created hidden on first need and handed to the desktop until dispose
 * destroys them. heldNumber_ tells which entry's text was loaded, and holdsCurrentEntry checks the
 * text against the archive before it is reused. enterEditorMode lifts the write protection and
 * enlarges the text window. leaveEditorMode first stores a modified text by way of a work file and
 * goes back to reading only when the text is stored or knowingly given up.
 */
#include "shell/entry_viewer.h"

#include <algorithm>

#include "authoring/read_source_file.h"
#include "editor/ui/editor_indicator.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/file_source_editor.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/archive_reports.h"
#include "program/command_ids.h"
#include "shell/entry_list_window.h"
#include "shell/shell_context.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/message_box.h"
#include "ui/param_text.h"
#include "ui/static_text.h"

namespace snibox::shell {

namespace {

// Bounds on the layouts' desktop; the desktop fits them to its real size at every resize.
constexpr ui::Rect kHeaderBounds{0, 0, 94, 6};
// The text starts at row 6, where the header ends. In editor mode it starts at row 0 instead and
// covers the header.
constexpr ui::Rect kViewerTextBounds{0, 6, 94, 26};
constexpr ui::Rect kEditorTextBounds{0, 0, 94, 26};
constexpr const char* kEditorFile = "Editor";
constexpr std::uint8_t kValueColor = 8;  // the window's highlighted text

}  // namespace

// The else branches let one flag of a pair win: extracted now hides extracted earlier, and a
// failed compilation hides a successful one. Marked, added and compiled together give "►+C".
Cp437Text headerFlagLetters(std::uint8_t flags) {
    Cp437Text letters;
    if (flags & efMarked) letters += '\x10';
    if (flags & efEdited) letters += 'E';
    if (flags & efAdded) letters += '+';
    if (flags & efDeleted) letters += '-';
    if (flags & efExtracted)
        letters += 'X';
    else if (flags & efExtractedEarlier)
        letters += 'x';
    if (flags & efCompileFailed)
        letters += '?';
    else if (flags & efCompiled)
        letters += 'C';
    return letters;
}

EntryViewer::EntryViewer(ShellContext& app, EditorState& editorState) : app_(app), editorState_(editorState) {}

void EntryViewer::createHeaderWindow() {
    auto& display = app_.archive().display;
    auto window = std::make_unique<ui::Window>(kHeaderBounds, app_.archive().archiveSubject);
    window->setFlags(0);
    window->setOption(ui::ofSelectable, false);
    window->setState(ui::sfShadow, false);
    window->setGrowMode(ui::gfGrowHiX);
    // The fields keep their places; a narrow screen cuts them off at the frame.
    auto label = [&](ui::Rect r, std::string_view text) {
        window->add<ui::StaticText>(r, dosText(text))->setGrowMode(0);
    };
    // The field keeps the address of its source, not a copy of the text, so a redraw is enough to
    // show a changed value. The display data and flagLetters_ must therefore outlive the window.
    auto value = [&](ui::Rect r, const Cp437Text* source) {
        window
            ->add<ui::ParamText>(
                r, [source] { return *source; }, kValueColor)
            ->setGrowMode(0);
    };
    label({2, 1, 42, 2}, "Eintrag:       gesamt:       Flags:");
    value({12, 1, 17, 2}, &display.number);
    value({25, 1, 30, 2}, &display.entryCount);
    value({38, 1, 45, 2}, &flagLetters_);
    label({48, 1, 56, 2}, "Quelle:");
    value({56, 1, 92, 2}, &display.source);
    label({58, 2, 70, 3}, "aufgenommen:");
    value({71, 2, 87, 3}, &display.dateText);
    label({2, 2, 8, 3}, "Autor:");
    value({12, 2, 47, 3}, &display.author);
    label({2, 3, 11, 4}, "Betreff:");
    value({12, 3, 53, 4}, &display.subject);
    label({64, 3, 71, 4}, "Bytes:");
    value({71, 3, 86, 4}, &display.textLength);
    label({2, 4, 11, 5}, "Suchkeys:");
    value({12, 4, 83, 5}, &display.searchKeys);
    window->hide();
    header_ = app_.app().desktop()->insertLaidOut(std::move(window));
}

void EntryViewer::createTextWindow() {
    auto window = std::make_unique<EditorWindow>(kViewerTextBounds, editorState_, "", ui::wnNoNumber, true);
    window->setFlags(0);
    window->setState(ui::sfShadow, false);
    window->setHelpCtx(hcViewerText);
    window->setOption(ui::ofKeypadKeys, true);  // the read-only text takes no typing
    window->setGrowMode(ui::gfGrowHiX | ui::gfGrowHiY);
    window->hide();
    text_ = app_.app().desktop()->insertLaidOut(std::move(window));
}

void EntryViewer::showEntryHeader() {
    const EntryRecord* record = app_.archive().currentRecord();
    // The letters are set before the drawing because the header's field reads flagLetters_.
    // Without a current record they are empty.
    flagLetters_ = record ? headerFlagLetters(record->header.flags()) : Cp437Text();
    if (!header_) createHeaderWindow();
    header_->drawView();
}

void EntryViewer::showEntryText() {
    if (!text_) createTextWindow();
    FileSourceEditor* editor = text_->editor();
    const auto& archive = app_.archive();
    editor->lock();
    editor->loadText(std::string_view(reinterpret_cast<const char*>(archive.text()), archive.textLength));
    editor->unlock();
    const EntryRecord* record = app_.archive().currentRecord();
    // 0 stands for no entry, and holdsCurrentEntry then answers false.
    heldNumber_ = record ? record->number : 0;
    ui::message(editor, ui::evCommand, cmTextStart);
    text_->drawView();
}

void EntryViewer::followListSelection() {
    EntryListWindow* list = app_.entryList();
    if (!list) return;
    // The list's focus moves the current number along; what counts is the entry whose
    // text the viewer holds.
    const int n = list->selectedPlace() + 1;
    const EntryRecord* current = app_.archive().currentRecord();
    // List places count from 0, so place 4 is entry 5; if 5 is the current number already, nothing
    // is loaded again.
    if (!current || n != current->number) {
        showArchiveMessages(app_, goToEntry(app_.archive(), static_cast<std::uint16_t>(n)).messages);
        showEntryText();
    }
}

bool EntryViewer::holdsCurrentEntry() {
    if (!text_ || heldNumber_ == 0) return false;
    ArchiveState& archive = app_.archive();
    const EntryRecord* record = archive.currentRecord();
    if (!record || record->number != heldNumber_) return false;
    // Numbers move with positioning and deleting: the bytes decide.
    const FileSourceEditor& editor = *text_->editor();
    // Equal lengths keep both comparisons below inside the archive's text. The editor's text lies
    // in two pieces around its gap: of 100 bytes with 30 before the gap, those 30 are compared
    // with offsets 0 to 29 and the other 70 with offsets 30 to 99.
    if (editor.bufLen() != archive.textLength) return false;
    const auto before = editor.textBeforeGap();
    const auto after = editor.textAfterGap();
    return std::equal(before.begin(), before.end(), archive.text()) &&
           std::equal(after.begin(), after.end(), archive.text() + before.size());
}

// In editor mode the text is returned as typed, since loading it again would overwrite the
// changes. Otherwise a text that no longer matches the current entry is loaded first; without an
// open archive the editor comes back as it is.
FileSourceEditor& EntryViewer::currentEntryText() {
    if (!editorMode() && app_.archive().archiveOpen && !holdsCurrentEntry()) showEntryText();
    return editor();
}

FileSourceEditor& EntryViewer::editor() {
    if (!text_) createTextWindow();
    return *text_->editor();
}

bool EntryViewer::editorMode() const { return editing_; }

void EntryViewer::show() {
    showEntryHeader();
    showEntryText();
    header_->show();
    text_->show();
    text_->select();
}

void EntryViewer::hide() {
    if (header_) header_->hide();
    if (text_) text_->hide();
}

// The pointers are nulled along with the windows, so the next showEntryHeader or showEntryText
// creates new ones instead of using destroyed ones.
void EntryViewer::dispose() {
    if (header_) app_.app().desktop()->destroy(header_);
    if (text_) app_.app().desktop()->destroy(text_);
    header_ = nullptr;
    text_ = nullptr;
    heldNumber_ = 0;
}

void EntryViewer::setTitle(const Cp437Text& subject) {
    if (header_) static_cast<ui::Window*>(header_)->setTitle(subject);
}

void EntryViewer::enterEditorMode() {
    // The list's selection has to become the current entry first, because the checks below compare
    // the text with the current entry.
    followListSelection();
    if (!text_ || !text_->visible()) {
        showEntryText();
        showEntryHeader();
        header_->show();
        text_->show();
        if (EntryListWindow* list = app_.entryList()) list->hide();
    } else if (!holdsCurrentEntry()) {
        showEntryText();  // what is edited is the current entry's text
    }
    app_.hideClipboard();
    text_->setHelpCtx(hcEditorMode);
    text_->setOption(ui::ofKeypadKeys, false);  // a typed + is text now
    FileSourceEditor* editor = text_->editor();
    editor->readOnly = false;
    editor->canUndo = true;
    app_.app().desktop()->layOut(*text_, kEditorTextBounds);
    text_->select();
    // From here on currentEntryText no longer reloads the text, which protects what is being
    // typed.
    editing_ = true;
    if (EditorIndicator* indicator = text_->indicator()) indicator->setShowsModes(true);
    app_.updateCommandStates();
    editor->update(0xF0);
    text_->drawView();
}

// Writes the text to a work file, reads it back into the archive's buffers with readSourceFile and
// passes its length on to be stored in the current entry. True means that the entry holds the
// text. After false the editor still counts as modified, so the next leaveEditorMode tries again.
bool EntryViewer::storeEditedText() {
    FileSourceEditor* editor = text_->editor();
    ArchiveState& archive = app_.archive();
    const std::string path = addBackslash(app_.state().places.currentDirectory) + kEditorFile;
    editor->fileName = path;
    // The work file is the program's own and written without header: one left by a run
    // that was killed is overwritten, not kept as "Editor.BAK".
    const std::uint16_t flags = editorState_.editorFlags;
    // editorState_ is shared state, not this editor's own, so the backup flag is taken out just
    // for this save and the former flags are put back whether or not it worked.
    editorState_.editorFlags &= static_cast<std::uint16_t>(~EditorFlag::backupFiles);
    const bool saved = editor->saveFile(false);
    editorState_.editorFlags = flags;
    editor->fileName.clear();
    // Writing the scratch file counts as saving for the editor; the text is not stored
    // until the entry holds it, so every failure below leaves it modified.
    editor->modified = true;
    editor->update(UpdateFlag::indicator);
    if (!saved) {
        // A failed save can leave part of the file behind.
        deleteIfExists(path);
        return false;
    }
    const SourceReadResult read = readSourceFile(path, archive.buffers);
    deleteIfExists(path);
    if (!read.ok()) {
        app_.showMessage(sourceReadErrorText(read, kEditorFile), snibox::ui::mfError | snibox::ui::mfOKButton);
        // The text buffer held the entry's text; bring it back.
        showArchiveMessages(app_, goToEntry(archive, archive.currentNumber).messages);
        return false;
    }
    if (!archive.currentRecord()) return false;
    // The qualified name is needed to reach the archive's function, as the member of the same name
    // hides it here.
    if (!reportOutcome(app_, snibox::storeEditedText(archive, archive.currentIndex, read.textLength))) {
        // By now the buffer holds the text read from the work file, so the entry's own text has to
        // be fetched again.
        showArchiveMessages(app_, goToEntry(archive, archive.currentNumber).messages);
        return false;
    }
    editor->modified = false;
    return true;
}

void EntryViewer::leaveEditorMode() {
    if (!text_) return;
    FileSourceEditor* editor = text_->editor();
    // A text that cannot be stored keeps the editor open, so that nothing typed is lost,
    // unless the user gives the changes up knowingly: the entry's stored text comes back.
    if (editor->modified && !storeEditedText()) {
        // While the program is ending no question is asked. Both ways out return with editing_
        // still true, so a caller can tell from editorMode() that the editor stayed open.
        if (app_.terminating() ||
            app_.showMessage("Der geänderte Text wurde nicht übernommen.\nÄnderungen verwerfen?",
                             ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton | ui::mfDefaultNo) != ui::cmYes)
            return;
        showEntryText();
    }
    text_->setHelpCtx(hcViewerText);
    text_->setOption(ui::ofKeypadKeys, true);
    editor->readOnly = true;
    editor->canUndo = false;
    // Gives the header its rows back, undoing the larger bounds set by enterEditorMode.
    app_.app().desktop()->layOut(*text_, kViewerTextBounds);
    app_.hideClipboard();
    showEntryHeader();
    editing_ = false;
    if (EditorIndicator* indicator = text_->indicator()) indicator->setShowsModes(false);
    app_.updateCommandStates();
    editor->update(0xF0);
    text_->select();
    text_->drawView();
}

}  // namespace snibox::shell
