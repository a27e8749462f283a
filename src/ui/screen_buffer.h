#pragma once
// The screen as the program sees it: cells of one code-page-437 byte and one DOS colour
// attribute (background in the high nibble, foreground in the low nibble). Views draw
// into it; a backend shows it.
#include <cstdint>
#include <vector>

namespace snibox::ui {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

class ScreenBuffer {
public:
    ScreenBuffer() = default;
    ScreenBuffer(int width, int height) { resize(width, height); }

    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell{});
    }
    int width() const { return width_; }
    int height() const { return height_; }
    Cell& at(int x, int y) {
        return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    }
    const Cell& at(int x, int y) const {
        return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Where the hardware cursor stands, and how it looks.
    Point cursor;
    bool cursorVisible = false;
    bool cursorBlock = false;  // block shape (overwrite mode) instead of an underline

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace snibox::ui
