// Navigation over the text of an editor: characters, lines, columns, words, and the
// mapping between view cells and text positions.
#include <algorithm>

#include "editor/char_classes.h"
#include "editor/editor_model.h"

namespace snibox {

namespace {

// Setting the low three bits and adding one gives the next tab stop: column 3 becomes 8, and
// column 8 becomes 16.
int nextColumn(int column, std::uint8_t c) { return c == kTab ? (column | 7) + 1 : column + 1; }

}  // namespace

std::size_t EditorModel::nextChar(std::size_t p) const {
    const std::size_t len = bufLen();
    if (p >= len) return len;
    // CR LF is stepped over as one character, so the cursor does not stop between the two bytes.
    // At the end of the text the position stays at len.
    if (p + 1 < len && bufChar(p) == kCR && bufChar(p + 1) == kLF) return p + 2;
    return p + 1;
}

std::size_t EditorModel::prevChar(std::size_t p) const {
    p = std::min(p, bufLen());
    // Positions 0 and 1 both lead to 0; returning here also keeps p - 2 below from wrapping
    // around.
    if (p <= 1) return 0;
    if (bufChar(p - 1) == kLF && bufChar(p - 2) == kCR) return p - 2;
    return p - 1;
}

std::size_t EditorModel::lineStart(std::size_t p) const {
    p = std::min(p, bufLen());
    // Walks back to just behind the previous CR, then past its LF. In "ab CR LF cd", written
    // without the blanks, position 5 goes back to 3, the LF, and then on to 4.
    std::size_t q = p;
    while (q > 0 && bufChar(q - 1) != kCR) --q;
    // The LF of a CR LF belongs to the line end, but a line never starts after p.
    if (q > 0 && q < p && bufChar(q) == kLF) ++q;
    return q;
}

std::size_t EditorModel::lineEnd(std::size_t p) const {
    const std::size_t len = bufLen();
    while (p < len && bufChar(p) != kCR) ++p;
    // Yields the position of the CR itself, or bufLen on the last line; a p beyond the text is
    // brought back to its end.
    return std::min(p, len);
}

int EditorModel::charPos(std::size_t lineStartPos, std::size_t p) const {
    p = std::min(p, bufLen());
    int column = 0;
    // Columns depend on everything before them in the line, so counting has to begin at a line
    // start. In "a", tab, "b" the "b" stands at column 8.
    for (std::size_t q = lineStartPos; q < p; ++q) column = nextColumn(column, bufChar(q));
    return column;
}

std::size_t EditorModel::charPtr(std::size_t lineStartPos, int column) const {
    const std::size_t len = bufLen();
    std::size_t p = std::min(lineStartPos, len);
    int col = 0;
    // The inverse of charPos. A column beyond the line gives the line's end. For "a", tab, "b" and
    // column 5, the tab carries col from 1 to 8, and p steps back to 1, the tab.
    while (col < column && p < len && bufChar(p) != kCR) {
        col = nextColumn(col, bufChar(p));
        ++p;
    }
    if (col > column) --p;  // a tab jumped past the column: stand before it
    return p;
}

std::size_t EditorModel::lineMove(std::size_t p, int count) const {
    std::size_t start = lineStart(p);
    // The screen column is kept, not the byte offset, so the cursor stays visually aligned across
    // lines with tabs, or goes to the end of a shorter line.
    const int column = charPos(start, p);
    for (; count > 0; --count) {
        if (lineEnd(start) >= bufLen()) break;  // the last line
        start = nextLine(start);
    }
    for (; count < 0; ++count) {
        if (start == 0) break;
        start = prevLine(start);
    }
    return charPtr(start, column);
}

std::size_t EditorModel::nextWord(std::size_t p) const {
    const std::size_t len = bufLen();
    // Skips one run of word characters or of punctuation, then whatever is neither, line ends
    // included. In "foo++ bar" the stops from 0 are 3 and 6.
    if (p < len && WordChars.contains(bufChar(p))) {
        while (p < len && WordChars.contains(bufChar(p))) ++p;
    } else {
        while (p < len && !WordChars.contains(bufChar(p)) && PunctuationChars.contains(bufChar(p))) ++p;
    }
    while (p < len && !WordChars.contains(bufChar(p)) && !PunctuationChars.contains(bufChar(p))) ++p;
    return p;
}

std::size_t EditorModel::prevWord(std::size_t p) const {
    // Unlike nextWord, punctuation is no stop of its own here: in "foo++ bar" position 6 goes
    // straight back to 0.
    p = std::min(p, bufLen());
    while (p > 0 && !WordChars.contains(bufChar(p - 1))) --p;
    while (p > 0 && WordChars.contains(bufChar(p - 1))) --p;
    return p;
}

TextPoint EditorModel::pointOf(std::size_t p) const {
    p = std::min(p, bufLen());
    const std::size_t cur = curPtr();
    // Only the line ends between the cursor and p are counted, which relies on curPos_.y being up
    // to date.
    const int line =
        p >= cur ? curPos_.y + static_cast<int>(countLines(cur, p)) : curPos_.y - static_cast<int>(countLines(p, cur));
    return {charPos(lineStart(p), p), line};
}

std::size_t EditorModel::lineAt(int line) const {
    line = std::max(0, std::min(line, limit_.y - 1));
    // Walk from the nearer of the text start and the remembered line.
    std::size_t p = 0;
    int at = 0;
    if (line >= drawLine_ / 2) {
        p = drawPtr_;
        at = drawLine_;
    }
    for (; at < line; ++at) {
        if (lineEnd(p) >= bufLen()) break;
        p = nextLine(p);
    }
    for (; at > line; --at) p = prevLine(p);
    return p;
}

std::size_t EditorModel::positionAt(TextPoint viewPoint) const {
    // Cells above or left of the text count as line or column 0; lineAt and charPtr limit the
    // other side.
    const int line = std::max(0, delta_.y + viewPoint.y);
    const int column = std::max(0, delta_.x + viewPoint.x);
    return charPtr(lineAt(line), column);
}

std::vector<DrawCell> EditorModel::formatLine(std::size_t lineStartPos, int width) const {
    width = std::max(width, 0);
    std::vector<DrawCell> cells(static_cast<std::size_t>(width));
    const int first = delta_.x;
    const int last = first + width;  // exclusive
    // Columns left of the offset are still counted but not stored, so tabs keep their stops. With
    // offset 4, a tab at column 0 covers columns 0-7 and fills cells 0-3.
    auto put = [&](int column, std::uint8_t ch, bool selected) {
        if (column >= first && column < last) {
            cells[static_cast<std::size_t>(column - first)] = {ch, selected};
        }
    };
    auto isSelected = [&](std::size_t p) { return p >= selStart_ && p < selEnd_; };

    const std::size_t len = bufLen();
    std::size_t p = std::min(lineStartPos, len);
    int column = 0;
    while (p < len && column < last) {
        const std::uint8_t c = bufChar(p);
        if (c == kCR) break;
        const bool selected = isSelected(p);
        if (c == kTab) {
            for (const int next = nextColumn(column, c); column < next; ++column) {
                put(column, ' ', selected);
            }
        } else {
            put(column, c, selected);
            ++column;
        }
        ++p;
    }
    // The last line has no CR, so its trailing blanks are never shown as selected.
    const bool fillSelected = p < len && bufChar(p) == kCR && isSelected(p);
    for (; column < last; ++column) put(column, ' ', fillSelected);
    return cells;
}

std::optional<std::size_t> EditorModel::findFrom(std::size_t start, std::string_view pattern,
                                                 std::uint16_t options) const {
    const std::size_t len = bufLen();
    const std::size_t n = pattern.size();
    if (n == 0 || n > len) return std::nullopt;
    const bool caseSensitive = (options & EditorFlag::caseSensitive) != 0;
    const bool wholeWords = (options & EditorFlag::wholeWordsOnly) != 0;
    auto fold = [](std::uint8_t c) -> std::uint8_t {
        // Only A-Z are folded. Letters outside ASCII must match exactly, so Ä (142) does not find
        // ä (132).
        return (c >= 'A' && c <= 'Z') ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
    };
    for (std::size_t p = start; p + n <= len; ++p) {
        std::size_t i = 0;
        for (; i < n; ++i) {
            const std::uint8_t a = bufChar(p + i);
            const std::uint8_t b = static_cast<std::uint8_t>(pattern[i]);
            if (caseSensitive ? a != b : fold(a) != fold(b)) break;
        }
        if (i != n) continue;
        // The text's start and end count as word boundaries. Searching "cat" in "concat cat"
        // rejects the match at 3, because "n" precedes it, and returns 7.
        if (wholeWords) {
            if (p > 0 && WordChars.contains(bufChar(p - 1))) continue;
            if (p + n < len && WordChars.contains(bufChar(p + n))) continue;
        }
        return p;
    }
    return std::nullopt;
}

}  // namespace snibox
