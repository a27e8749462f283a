/*
 * Breaks a text into rows that fit a width and paints them. layout() splits at line ends, wraps
 * each paragraph and pads centred ones; draw() runs it again on each paint, so a new text or width
 * needs no cached rows to be updated.
 */
#include "ui/static_text.h"

namespace snibox::ui {

StaticText::StaticText(const Rect& bounds, Cp437View text) : View(bounds), text_(text) { growMode_ = gfGrowHiX; }

std::vector<Cp437Text> StaticText::layout(Cp437View shown, int width) {
    const std::string_view text = shown.bytes();
    std::vector<Cp437Text> rows;
    if (width <= 0) return rows;
    std::size_t start = 0;
    // The <= lets an empty text, or one ending in a line end, still yield an empty last row.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string para(text.substr(start, end - start));
        bool centre = false;
        if (!para.empty() && para[0] == kCentreMark) {
            centre = true;
            para.erase(0, 1);
        }
        // Wrap at blanks; a word longer than the width is cut.
        std::vector<std::string> lines;
        std::size_t p = 0;
        // The body runs at least once, so an empty paragraph keeps its row.
        do {
            std::size_t len = para.size() - p;
            if (static_cast<int>(len) > width) {
                len = static_cast<std::size_t>(width);
                // The search starts one past the width, so a word that just fits stays whole:
                // "hello world" at width 5 finds the blank at 5 and gives "hello", "world". A
                // blank at p is not accepted, as it would make an empty piece.
                const std::size_t blank = para.rfind(' ', p + len);
                if (blank != std::string::npos && blank > p) len = blank - p;
            }
            lines.push_back(para.substr(p, len));
            p += len;
            while (p < para.size() && para[p] == ' ') ++p;
        } while (p < para.size());
        for (std::string& l : lines) {
            if (centre) {
                while (!l.empty() && l.back() == ' ') l.pop_back();
                const int pad = (width - static_cast<int>(l.size())) / 2;
                if (pad > 0) l.insert(0, static_cast<std::size_t>(pad), ' ');
            }
            rows.emplace_back(l);
        }
        if (end >= text.size()) break;
        // "\r\n" counts as one line end.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return rows;
}

void StaticText::draw() {
    const std::uint8_t attr = getColor(colorIndex_);
    const std::vector<Cp437Text> rows = layout(text(), width());
    // Rows beyond the height are not shown, and lines without text are still filled with blanks.
    for (int y = 0; y < height(); ++y) {
        DrawBuffer b;
        b.moveChar(0, ' ', attr, width());
        if (y < static_cast<int>(rows.size())) b.moveStr(0, rows[static_cast<std::size_t>(y)], attr);
        writeLine(0, y, width(), 1, b);
    }
}

}  // namespace snibox::ui
