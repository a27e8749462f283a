// Word wrap after a typed character: a line holds at most rightMargin columns; the first
// character that would stand in column rightMargin (counted from 0) moves the text from
// the last break character before the margin on to a new line.
#include <algorithm>

#include "editor/char_classes.h"
#include "editor/editor_model.h"

namespace snibox {

void EditorModel::wrapLine() {
    // No room left for the line end of a wrap.
    if (bufLen() + delCount_ + 2 > kMaxBufferSize) return;

    const std::size_t lineBegin = lineStart(curPtr());
    std::size_t indentEnd = lineBegin;
    if (autoIndent && lineBegin < bufLen() && (bufChar(lineBegin) == ' ' || bufChar(lineBegin) == kTab)) {
        indentEnd = std::min(nextWord(lineBegin), curPtr());
    }

    const std::size_t typedEnd = curPtr();
    trimLineEnd();
    // The trim moves the cursor only when the typed character was a blank at the line's
    // end. Such a blank is a word's end: when the rest of the line fits, it becomes the
    // line break; otherwise it is put back after the wrap, so that the next word does not
    // stick to this one.
    const bool typedBlankTrimmed = curPtr() != typedEnd;
    if (curPos_.x == 0 || (typedBlankTrimmed && curPos_.x <= rightMargin)) {
        newLine();
        return;
    }
    // Everything that changes from here on lies before the cursor.
    const std::size_t savedCursor = curPtr();
    const std::size_t savedLength = bufLen();
    indentEnd = std::min(indentEnd, savedCursor);

    // The first character standing at or beyond the margin...
    std::size_t p = lineBegin;
    for (int column = 0; p < savedCursor && column < rightMargin; ++p) {
        column = bufChar(p) == kTab ? (column | 7) + 1 : column + 1;
    }
    // ... and back from there to the nearest break character, never into the indentation.
    p = std::max(p, indentEnd);
    while (p > indentEnd && !BreakChars.contains(bufChar(p - 1))) --p;
    const std::size_t wrapPoint = p;

    if (wrapPoint <= lineBegin) {
        bool blank = false;
        bool onlyBlanks = true;
        for (std::size_t q = lineBegin; q < savedCursor; ++q) {
            if (bufChar(q) == ' ') {
                blank = true;
            } else {
                onlyBlanks = false;
            }
        }
        if (!blank) {
            state_.ask(EditorDialogKind::wordTooLong);
            // The typed character, unless the trim has already taken it.
            if (curPtr() == typedEnd) deleteRange(curPtr() - 1, curPtr(), false);
            return;
        }
        if (onlyBlanks) {
            const bool indent = autoIndent;
            autoIndent = false;
            newLine();
            autoIndent = indent;
        }
    } else if (wrapPoint == indentEnd) {
        state_.ask(EditorDialogKind::wordTooLong);
        setCurPtr(wrapPoint, 0);
        return;
    } else {
        setCurPtr(wrapPoint, 0);
        newLine();
    }
    trackCursor(false);
    setCurPtr(savedCursor + bufLen() - savedLength, 0);
    if (typedBlankTrimmed) insertText(" ", false);
}

}  // namespace snibox
