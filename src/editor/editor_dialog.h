#pragma once
// The one callback through which every editor asks its questions and shows its messages.
// The application installs the real one; until then every question is cancelled.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "platform/cp437_text.h"

namespace snibox {

enum class EditorDialogKind : int {
    outOfMemory = 0,   // "Leider reicht der Speicher nicht."
    readError = 1,     // info: file name
    writeError = 2,    // info: file name
    createError = 3,   // info: file name
    saveModified = 4,  // info: file name
    saveUntitled = 5,
    saveAs = 6,  // info: file name, receives the chosen name
    find = 7,    // info: FindRecord
    searchFailed = 8,
    replace = 9,         // info: ReplaceRecord
    replacePrompt = 10,  // info: the cursor's screen position
    extract = 11,        // info: file name
    noSelection = 12,
    writeBlock = 13,  // info: file name
    insertFile = 14,  // info: file name
    replaceBeyondMargin = 17,
    pasteBeyondMargin = 18,
    wordTooLong = 19,  // "Wort zu lang - Zeilenumbruch nicht möglich."
    rightMargin = 20,  // info: the margin as text of at most 3 characters
};

// The answers are the commands of the buttons.
inline constexpr std::uint16_t kDialogOk = 10;
inline constexpr std::uint16_t kDialogCancel = 11;
inline constexpr std::uint16_t kDialogYes = 12;
inline constexpr std::uint16_t kDialogNo = 13;

struct FindRecord {
    Cp437Text find;  // at most 80 characters
    std::uint16_t options = 0;
};

struct ReplaceRecord {
    Cp437Text find;     // at most 80 characters
    Cp437Text replace;  // at most 80 characters
    std::uint16_t options = 0;
};

struct DialogScreenPosition {
    int x = 0;
    int y = 0;
};

using EditorDialogInfo = std::variant<std::monostate, std::string*, FindRecord*, ReplaceRecord*, DialogScreenPosition>;

using EditorDialog = std::function<std::uint16_t(EditorDialogKind, EditorDialogInfo)>;

// The answer of every question before the application installs its callback.
inline std::uint16_t defaultEditorDialog(EditorDialogKind, EditorDialogInfo) { return kDialogCancel; }

}  // namespace snibox
