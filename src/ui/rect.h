#pragma once
// A rectangle of cells: (a.x, a.y) is the top left corner, (b.x, b.y) lies just outside
// at the bottom right, so width = b.x - a.x.
#include <algorithm>

#include "ui/screen_buffer.h"

namespace snibox::ui {

struct Rect {
    Point a;
    Point b;

    constexpr Rect() = default;
    constexpr Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    constexpr Rect(Point topLeft, Point bottomRight) : a(topLeft), b(bottomRight) {}

    constexpr int width() const { return b.x - a.x; }
    constexpr int height() const { return b.y - a.y; }
    constexpr bool empty() const { return a.x >= b.x || a.y >= b.y; }
    constexpr bool contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    constexpr Rect moved(int dx, int dy) const { return {a.x + dx, a.y + dy, b.x + dx, b.y + dy}; }
    constexpr Rect grown(int dx, int dy) const { return {a.x - dx, a.y - dy, b.x + dx, b.y + dy}; }
    constexpr Rect intersected(const Rect& r) const {
        return {std::max(a.x, r.a.x), std::max(a.y, r.a.y), std::min(b.x, r.b.x), std::min(b.y, r.b.y)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace snibox::ui
