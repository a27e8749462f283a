#pragma once
// The state shared by all editors of one run: the search and replacement texts, the
// search options, the clipboard editor, the dialog callback and the text found by the
// last search that copied the rest of its line. One instance per program, passed by
// reference to every editor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/editor_dialog.h"

namespace snibox {

class EditorModel;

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

inline constexpr std::uint16_t kInitialEditorFlags =
    EditorFlag::promptOnReplace | EditorFlag::backupFiles;  // 0x0104
inline constexpr std::size_t kMaxFindText = 80;
inline constexpr std::size_t kMaxFoundText = 70;

struct EditorState {
    std::string findText;
    std::string replaceText;
    std::uint16_t editorFlags = kInitialEditorFlags;
    EditorModel* clipboardEditor = nullptr;
    EditorDialog editorDialog = defaultEditorDialog;
    std::string foundText;

    std::uint16_t ask(EditorDialogKind kind, EditorDialogInfo info = {}) const {
        return editorDialog ? editorDialog(kind, info) : kDialogCancel;
    }
};

}  // namespace snibox
