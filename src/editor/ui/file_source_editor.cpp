/*
 * Adds files to the source editor: loading, saving, writing out a block and inserting a file.
 * Saving goes from save or saveAs to saveFile, which writes both parts of the text to a
 * replacement file and commits it. An empty fileName means the text has no file yet and sends save
 * to saveAs. Failures are reported through the dialogs of the shared EditorState and come back as
 * false, and valid uses that result to keep a window open when its text could not be saved.
 */
#include "editor/ui/file_source_editor.h"

#include <optional>
#include <vector>

#include "editor/clipboard_bridge.h"
#include "platform/binary_file.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "ui/group.h"

namespace snibox {

using namespace snibox::editor;

namespace {
// An empty name has to stay empty because it marks a text without a file. Other names become
// absolute, so a later change of the current directory does not redirect a save.
std::string fullName(const std::string& name) {
    if (name.empty()) return name;
    return absolutePath(name);
}
}  // namespace

FileSourceEditor::FileSourceEditor(const ui::Rect& bounds, ui::ScrollBar* horizontalBar, ui::ScrollBar* verticalBar,
                                   EditorIndicator* indicator, EditorState& state, const std::string& name,
                                   bool readOnlyText)
    : SourceEditor(bounds, horizontalBar, verticalBar, indicator, state, 0, readOnlyText), fileName(fullName(name)) {
    // isValid comes first: without a buffer from the base constructor there is nothing to load
    // into. A failed load makes the whole editor invalid.
    if (!fileName.empty() && isValid()) setValid(loadFile());
}

bool FileSourceEditor::loadFile() {
    std::vector<std::uint8_t> bytes;
    try {
        BinaryFile file(fileName, BinaryFile::Mode::Read);
        const std::uint64_t size = file.size();
        // Checked before the vector is resized, so an oversized file causes no allocation. The
        // editor is left with an empty text.
        if (size > kMaxBufferSize) {
            editorState().ask(EditorDialogKind::outOfMemory);
            loadText(std::string_view{});
            return false;
        }
        bytes.resize(static_cast<std::size_t>(size));
        file.readExactlyAt(0, bytes.data(), bytes.size());
        file.close();
    } catch (const IoError&) {
        // The dialog receives the address of a copy, so it cannot alter fileName. saveFile does
        // the same.
        std::string name = fileName;
        editorState().ask(EditorDialogKind::readError, &name);
        loadText(std::string_view{});
        return false;
    }
    return loadText(bytes);
}

bool FileSourceEditor::save() {
    if (fileName.empty()) return saveAs();
    return saveFile(false);
}

std::string FileSourceEditor::backupName(const std::string& name) const {
    if (!(editorState().editorFlags & EditorFlag::backupFiles)) return {};
    const PathParts parts = splitPath(name);
    const std::string backup = parts.directory + parts.name + ".BAK";
    // A file that is itself the ".BAK" file would be its own backup, so it gets none. With backups
    // on, "A.TXT" is kept as "A.BAK", while saving "A.BAK" returns an empty name.
    return backup == name ? std::string() : backup;
}

// The new text goes to a file beside the old one and replaces it only when completely
// written and flushed, so that the old file is never left half overwritten.
bool FileSourceEditor::saveFile(bool withHeader) {
    EditorState& s = editorState();
    std::string name = fileName;
    // The optional separates two failures: one while the replacement is being set up is reported
    // as createError, one while writing or committing as writeError.
    std::optional<SafeReplace> replacement;
    try {
        replacement.emplace(fileName);
    } catch (const IoError&) {
        s.ask(EditorDialogKind::createError, &name);
    }
    bool ok = replacement.has_value();
    if (ok) {
        try {
            // The header goes to the file only; the text in the buffer is not changed by this
            // write.
            if (withHeader && s.commentHeader) replacement->write(s.commentHeader(*this));
            // The text lies in two pieces around the buffer's gap. Written one after the other
            // they give the whole text, so their order matters.
            const auto before = textBeforeGap();
            const auto after = textAfterGap();
            replacement->file().write(before.data(), before.size());
            replacement->file().write(after.data(), after.size());
            // A backup that cannot be made does not stop the save.
            replacement->commit(backupName(fileName), BackupRule::IfPossible);
            if (s.replaceWarnings && !replacement->warnings().empty()) s.replaceWarnings(replacement->warnings());
        } catch (const IoError&) {
            s.ask(EditorDialogKind::writeError, &name);
            ok = false;
        }
    }
    // The modified mark is cleared only after the commit went through. After a failure it stays
    // set, so valid still asks about the text on closing. The update passes the new value to the
    // indicator.
    if (ok) {
        modified = false;
        update(UpdateFlag::cursor);
    }
    // Reached after a failed save as well, when a full disk may be the cause.
    checkFreeSpace();
    return ok;
}

void FileSourceEditor::checkFreeSpace() const {
    const EditorState& s = editorState();
    if (!s.minKBDiskFree) return;
    const std::int64_t minimum = s.minKBDiskFree();
    const auto free = freeDiskSpace(".");
    // The sign test has to precede the cast below, where a negative minimum would become a huge
    // unsigned number. Unknown free space gives no warning.
    if (!free || minimum <= 0) return;
    // The minimum is in units of 1024 bytes: a value of 500 warns below 512000 bytes.
    if (*free < static_cast<std::uint64_t>(minimum) * 1024u) {
        s.box(dosText("\x03"
                      "Die Festplatte ist bald voll!\n\x03"
                      "Beenden Sie das Programm, ansonsten ist Datenverlust unvermeidlich!"),
              BoxFlag::warning | BoxFlag::ok);
    }
}

bool FileSourceEditor::mayOverwrite(const std::string& name) const {
    if (!fileExists(name)) return true;
    const Cp437Text text =
        "\x03"
        "Die Datei " +
        toCp437(name, LineEnds::Glyphs) + dosText(" existiert bereits! Überschreiben? ");
    const EditorState& s = editorState();
    // Any answer other than Yes counts as a refusal, including a cancelled box.
    if (s.box(text, BoxFlag::confirmation | BoxFlag::yes | BoxFlag::no | BoxFlag::defaultNo) != kDialogYes)
        return false;
    // The second question is put only after a Yes to the first, and without a hook the Yes is
    // enough.
    return !s.mayReplaceLinked || s.mayReplaceLinked(name);
}

bool FileSourceEditor::saveAs() {
    EditorState& s = editorState();
    const std::size_t oldStart = selStart();
    const std::size_t oldEnd = selEnd();
    // Remembers at which end of the selection the cursor stood, so that setSelect can put it back
    // there. For a selection from 10 to 20 this is true with the cursor at 10 and false at 20; an
    // empty selection gives false.
    const bool cursorAtStart = curPtr() == oldStart && oldStart != oldEnd;
    // The paths below all run down to the matching unlock; an early return added in between would
    // leave the editor locked.
    lock();
    if (fileName.empty() && s.proposeFileName) fileName = s.proposeFileName(*this);
    bool ok = false;
    std::string chosen = fileName;
    const EditorDialogKind kind = readOnly ? EditorDialogKind::extract : EditorDialogKind::saveAs;
    if (s.ask(kind, &chosen) != kDialogCancel && !chosen.empty()) {
        chosen = fullName(chosen);
        if (mayOverwrite(chosen)) {
            // Must be set before saveFile, which takes its target from fileName.
            fileName = chosen;
            ok = saveFile(true);
            // Sent even if the save failed, because fileName has changed by now and the window
            // title is derived from it.
            if (!readOnly && owner()) {
                ui::message(owner(), ui::evBroadcast, cmUpdateTitle, this);
            }
        }
    }
    // A read-only text and the clipboard do not keep the name, so their next save asks for one
    // again.
    if (readOnly || isClipboard()) fileName.clear();
    setSelect(oldStart, oldEnd, cursorAtStart);
    trackCursor(true);
    update(0xFF);
    unlock();
    return ok;
}

bool FileSourceEditor::writeBlock() {
    EditorState& s = editorState();
    if (!hasSelection()) {
        s.ask(EditorDialogKind::noSelection);
        return false;
    }
    const std::string remembered = fileName;
    bool ok = false;
    std::string chosen = fileName;
    if (s.ask(EditorDialogKind::writeBlock, &chosen) != kDialogCancel && !chosen.empty()) {
        chosen = fullName(chosen);
        if (mayOverwrite(chosen)) {
            std::optional<SafeReplace> replacement;
            try {
                replacement.emplace(chosen);
            } catch (const IoError&) {
                s.ask(EditorDialogKind::createError, &chosen);
            }
            if (replacement) {
                try {
                    // Writing a block leaves modified alone: the text as a whole has not been
                    // saved by it.
                    replacement->write(selectedText());
                    replacement->commit(backupName(chosen), BackupRule::IfPossible);
                    // Set after the commit, so an exception from either step leaves the result
                    // false.
                    ok = true;
                } catch (const IoError&) {
                    s.ask(EditorDialogKind::writeError, &chosen);
                }
            }
        }
    }
    fileName = remembered;
    return ok;
}

bool FileSourceEditor::insertFile() {
    EditorState& s = editorState();
    ClipboardBridge* bridge = s.clipboardBridge;
    // The bridge's transfer block serves as the reading buffer, so without it no file can be
    // inserted, even if no clipboard is involved.
    if (!bridge || !bridge->hasTransferBlock()) {
        s.ask(EditorDialogKind::outOfMemory);
        return false;
    }
    std::string name;
    if (s.ask(EditorDialogKind::insertFile, &name) == kDialogCancel || name.empty()) return false;
    name = fullName(name);
    const auto block = bridge->transferBlock();
    std::size_t size = 0;
    try {
        BinaryFile file(name, BinaryFile::Mode::Read);
        const std::uint64_t fileSize = file.size();
        // The file must fit into the block as a whole; a larger one is refused before anything is
        // read.
        if (fileSize > block.size()) {
            s.ask(EditorDialogKind::outOfMemory);
            return false;
        }
        size = static_cast<std::size_t>(fileSize);
        file.readExactlyAt(0, block.data(), size);
        file.close();
    } catch (const IoError&) {
        // Not readable: reported as a read error, the text stays as it is.
        s.ask(EditorDialogKind::readError, &name);
        return false;
    }
    // A refused insertion has already said "out of memory".
    lock();
    const bool ok = insertText(block.data(), size, true);
    trackCursor(false);
    unlock();
    return ok;
}

void FileSourceEditor::handleEvent(ui::Event& event) {
    // The base class runs first because it turns keys into commands in the same event object.
    // Ctrl+K W, for example, comes back as cmWriteBlock and is then handled below.
    SourceEditor::handleEvent(event);
    if (event.what != ui::evCommand) return;
    switch (event.message.command) {
        case cmSave: save(); break;
        case cmSaveAs: saveAs(); break;
        case cmInsertFile:
            // In a read-only editor the command does nothing but is still cleared.
            if (!readOnly) insertFile();
            break;
        case cmWriteBlock: writeBlock(); break;
        default: return;
    }
    clearEvent(event);
}

bool FileSourceEditor::valid(ui::CommandId command) {
    // cmValid asks whether construction succeeded. Other commands ask whether the editor may be
    // left, which depends on unsaved changes.
    if (command == ui::cmValid) return isValid();
    if (!modified) return true;
    std::string name = fileName;
    const auto kind = fileName.empty() ? EditorDialogKind::saveUntitled : EditorDialogKind::saveModified;
    switch (editorState().ask(kind, &name)) {
        // The answer is the result of the save, so a failed or cancelled save keeps the window
        // open.
        case kDialogYes: return save();
        // Clearing the flag keeps a second valid call from asking the same question again.
        case kDialogNo: modified = false; return true;
        default: return false;
    }
}

void FileSourceEditor::updateCommands() {
    SourceEditor::updateCommands();
    // Not tied to readOnly: saveAs also serves read-only texts, with its extract dialog.
    setCommandState(cmSave, true);
    setCommandState(cmSaveAs, true);
}

}  // namespace snibox
