#pragma once
// The state shared by all editors of one run: the search and replacement texts, the
// search options, the clipboard editor, the dialog callback and the text found by the
// last search that copied the rest of its line. One instance per program, passed by
// reference to every editor.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_dialog.h"
#include "platform/codepage437.h"
#include "platform/safe_replace.h"

namespace snibox {

class EditorModel;
class ClipboardBridge;
class FileSourceEditor;

// A message box outside the dialog kinds (the free-space warning, the overwrite
// question): the text in code page 437 and the message-box flags (kind in the low two
// bits, 0x100 Yes, 0x200 No, 0x400 OK, 0x800 Cancel). Returns the button's command.
using EditorMessageBox = std::function<std::uint16_t(Cp437View text, std::uint16_t flags)>;

// Message-box flags used by the editor.
struct BoxFlag {
    static constexpr std::uint16_t warning = 0x0000;
    static constexpr std::uint16_t error = 0x0001;
    static constexpr std::uint16_t information = 0x0002;
    static constexpr std::uint16_t confirmation = 0x0003;
    static constexpr std::uint16_t yes = 0x0100;
    static constexpr std::uint16_t no = 0x0200;
    static constexpr std::uint16_t ok = 0x0400;
    static constexpr std::uint16_t cancel = 0x0800;
    static constexpr std::uint16_t defaultNo = 0x0010;  // "Nein" is the default button
};

// The members of editorFlags (also the option set of the find and replace records).
struct EditorFlag {
    static constexpr std::uint16_t caseSensitive = 0x0001;
    static constexpr std::uint16_t wholeWordsOnly = 0x0002;
    static constexpr std::uint16_t promptOnReplace = 0x0004;
    static constexpr std::uint16_t replaceAll = 0x0008;
    static constexpr std::uint16_t doReplace = 0x0010;
    // A search option only: copy the rest of the matched line into foundText.
    static constexpr std::uint16_t copyRestOfLine = 0x0080;
    static constexpr std::uint16_t backupFiles = 0x0100;
};

inline constexpr std::uint16_t kInitialEditorFlags = EditorFlag::promptOnReplace | EditorFlag::backupFiles;  // 0x0104
inline constexpr std::size_t kMaxFindText = 80;
inline constexpr std::size_t kMaxFoundText = 70;

struct EditorState {
    Cp437Text findText;
    Cp437Text replaceText;
    std::uint16_t editorFlags = kInitialEditorFlags;
    EditorModel* clipboardEditor = nullptr;
    EditorDialog editorDialog = defaultEditorDialog;
    Cp437Text foundText;

    // --- Services the application provides (every one has a harmless default).
    // The system-clipboard bridge and its transfer block; none before start-up.
    ClipboardBridge* clipboardBridge = nullptr;
    // The message boxes that are not dialog kinds; by default every question is denied.
    EditorMessageBox messageBox;
    // The free disk space below which a save warns, in KB (the MinKBDiskFree setting);
    // by default 0, so that no warning is given.
    std::function<std::int64_t()> minKBDiskFree;
    // Writes the comment header of an extracted file (save as): returns the bytes put
    // above the text. Without it no header is written.
    std::function<std::string(const FileSourceEditor&)> commentHeader;
    // Proposes a file name when save as starts without one (a bare name, no directory
    // and no extension). Without it the name stays empty.
    std::function<std::string(FileSourceEditor&)> proposeFileName;
    // Asked before an existing file with other hard links is overwritten (true: go on).
    // Without it the write goes on.
    std::function<bool(const std::string& path)> mayReplaceLinked;
    // Told, after a write, what the new file could not keep of the old one (its owner,
    // the backup). Without it nothing is said.
    std::function<void(const std::vector<ReplaceWarning>&)> replaceWarnings;

    std::uint16_t ask(EditorDialogKind kind, EditorDialogInfo info = {}) const {
        return editorDialog ? editorDialog(kind, info) : kDialogCancel;
    }
    std::uint16_t box(Cp437View text, std::uint16_t flags) const {
        return messageBox ? messageBox(text, flags) : kDialogCancel;
    }
};

}  // namespace snibox
