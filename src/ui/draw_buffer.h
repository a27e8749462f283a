#pragma once
// One line of cells that a view composes before writing it with View::writeLine.
#include <array>
#include <cstdint>

#include "platform/codepage437.h"

#include "ui/screen_buffer.h"

namespace snibox::ui {

class DrawBuffer {
public:
    static constexpr int kMaxWidth = 512;

    // count cells from column x: the character (0: keep) and the attribute (0: keep).
    void moveChar(int x, std::uint8_t ch, std::uint8_t attr, int count) {
        for (int i = x; i < x + count; ++i)
            if (inside(i)) {
                if (ch) cells_[idx(i)].ch = ch;
                if (attr) cells_[idx(i)].attr = attr;
            }
    }
    // The text from column x; returns the number of cells written.
    int moveStr(int x, Cp437View text, std::uint8_t attr) {
        int i = x;
        for (char c : text) {
            if (inside(i)) cells_[idx(i)] = Cell{static_cast<std::uint8_t>(c), attr ? attr : cells_[idx(i)].attr};
            ++i;
        }
        return i - x;
    }
    // A text with "~" pairs: the letters between them in hotAttr. Returns the cells written.
    int moveCStr(int x, Cp437View text, std::uint8_t attr, std::uint8_t hotAttr) {
        int i = x;
        bool hot = false;
        for (char c : text) {
            if (c == '~') {
                hot = !hot;
                continue;
            }
            if (inside(i)) cells_[idx(i)] = Cell{static_cast<std::uint8_t>(c), hot ? hotAttr : attr};
            ++i;
        }
        return i - x;
    }
    void putAttribute(int x, std::uint8_t attr) {
        if (inside(x)) cells_[idx(x)].attr = attr;
    }
    void putChar(int x, std::uint8_t ch) {
        if (inside(x)) cells_[idx(x)].ch = ch;
    }
    const Cell& operator[](int x) const { return cells_[idx(x)]; }
    Cell& operator[](int x) { return cells_[idx(x)]; }

private:
    static bool inside(int x) { return x >= 0 && x < kMaxWidth; }
    static std::size_t idx(int x) { return static_cast<std::size_t>(x); }
    std::array<Cell, kMaxWidth> cells_{};
};

}  // namespace snibox::ui
