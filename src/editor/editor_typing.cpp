// Typing at the cursor, the removal of blanks at line ends, and new lines with
// auto-indent.
#include <algorithm>
#include <string>

#include "editor/editor_model.h"

namespace snibox {

bool EditorModel::typeChar(std::uint8_t ch, bool glyph) {
    const bool text = ch >= 32 || ch == kTab || (glyph && ch != kCR && ch != kLF);
    if (readOnly || !text) return false;
    const bool center = !cursorLineVisible();
    lock();
    if (overwrite && !hasSelection() && curPtr() < bufLen() && bufChar(curPtr()) != kCR) {
        setSelect(curPtr(), nextChar(curPtr()), true);
    }
    if (insertText(&ch, 1, false) && wordWrap && curPos_.x > rightMargin) wrapLine();
    trackCursor(center);
    unlock();
    return true;
}

void EditorModel::trimLineEnd() {
    const std::size_t start = lineStart(curPtr());
    const std::size_t end = lineEnd(curPtr());
    std::size_t blanks = end;
    while (blanks > start && bufChar(blanks - 1) == ' ') --blanks;
    if (blanks == end) return;

    const std::size_t removed = end - blanks;
    auto shifted = [&](std::size_t p) {
        if (p <= blanks) return p;
        return p >= end ? p - removed : blanks;
    };
    const std::size_t oldStart = selStart_;
    const std::size_t oldEnd = selEnd_;
    const bool cursorAtStart = curPtr() == selStart_;
    lock();
    // Delete from the side where the cursor already stands, so that an unmoved cursor
    // keeps its undo store.
    setSelect(blanks, end, curPtr() != end);
    deleteSelect();
    setSelect(shifted(oldStart), shifted(oldEnd), cursorAtStart);
    unlock();
}

void EditorModel::newLine() {
    lock();
    const std::size_t start = lineStart(curPtr());
    trimLineEnd();
    std::string indentation;
    for (std::size_t p = start; p < curPtr(); ++p) {
        const std::uint8_t c = bufChar(p);
        if (c != ' ' && c != kTab) break;
        indentation.push_back(static_cast<char>(c));
    }
    if (!insertText("\r\n", false) || (autoIndent && !indentation.empty() && !insertText(indentation, false))) {
        unlock();
        return;
    }
    // Blanks before the split point now end the upper line: remove them. The cursor
    // moves only when there are some, so that an Enter alone stays undoable.
    const std::size_t upperEnd = lineEnd(prevLine(lineStart(curPtr())));
    if (upperEnd > 0 && bufChar(upperEnd - 1) == ' ' && upperEnd > lineStart(upperEnd)) {
        const std::size_t lengthBefore = bufLen();
        const std::size_t cursorBefore = curPtr();
        setCurPtr(lineMove(curPtr(), -1), 0);
        trimLineEnd();
        setCurPtr(cursorBefore - (lengthBefore - bufLen()), 0);
    }
    unlock();
}

}  // namespace snibox
