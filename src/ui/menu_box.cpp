/*
 * Sizes, places and draws the box of one menu, and tells which item lies under a screen position;
 * it handles no events, so its user moves the highlight through setCurrentItem and moveHighlight.
 * boundsFor and draw both take the key column from keyColumnWidth and must agree on the layout.
 * The box keeps only a pointer to the menu, which therefore has to outlive it with its items
 * unchanged in number.
 */
#include "ui/menu_box.h"

#include <algorithm>
#include <array>

#include "ui/hot_key.h"

namespace snibox::ui {

namespace {
constexpr std::array<std::uint8_t, 6> kMenuPalette = {2, 3, 4, 5, 6, 7};
enum : std::uint8_t { cNormal = 1, cDisabled = 2, cHot = 3, cSelected = 4, cSelectedDisabled = 5, cSelectedHot = 6 };
constexpr std::uint8_t kSubmenuMark = 0x10;

// A submenu needs one column for its mark. The result is 0 if no item has a key text or a submenu,
// and boundsFor then leaves the column and its gap out.
int keyColumnWidth(const Menu& menu) {
    int w = 0;
    for (const MenuItem& i : menu.items) {
        const int k = i.submenu ? 1 : static_cast<int>(i.keyText.size());
        w = std::max(w, k);
    }
    return w;
}
}  // namespace

Rect MenuBox::boundsFor(Point topLeft, const Menu& menu, Point ownerSize) {
    int textW = 0;
    for (const MenuItem& i : menu.items) textW = std::max(textW, cstrLen(i.text));
    const int keyW = keyColumnWidth(menu);
    // Frame 2, left blank 1, text, a gap of 3 before the keys, right blank 1. With a text of 10
    // and keys of 5 that is 22: draw puts the text in columns 2 to 11 and the keys from column 15.
    const int w = 2 + 1 + textW + (keyW ? 3 + keyW : 0) + 1;
    const int h = static_cast<int>(menu.items.size()) + 2;
    Rect r(topLeft.x, topLeft.y, topLeft.x + w, topLeft.y + h);
    // Moves left by the overhang, but not past column 0: in an owner 80 wide, a box from 70 to 92
    // moves by -12 to 58. A box wider than the owner starts at 0 and sticks out at the right.
    if (r.b.x > ownerSize.x) r = r.moved(std::max(-r.a.x, ownerSize.x - r.b.x), 0);
    if (r.b.y > ownerSize.y) r = r.moved(0, std::max(-r.a.y, ownerSize.y - r.b.y));
    return r;
}

MenuBox::MenuBox(Point topLeft, const Menu& menu, Point ownerSize)
    : View(boundsFor(topLeft, menu, ownerSize)), menu_(&menu) {
    state_ |= sfShadow;
    // The inner max keeps the upper bound at 0 for an empty menu; std::clamp must not get a bound
    // of -1 below its lower one.
    current_ = std::clamp(menu.defaultIndex, 0, std::max(0, static_cast<int>(menu.items.size()) - 1));
    if (!menu.items.empty() && menu.items[static_cast<std::size_t>(current_)].isSeparator()) moveHighlight(1);
}

PaletteView MenuBox::getPalette() const { return kMenuPalette; }

// The index is not checked here, and it may be a separator for a moment, as when runBox handles
// Home and End.
void MenuBox::setCurrentItem(int index) {
    if (index != current_) {
        current_ = index;
        drawView();
    }
}

void MenuBox::moveHighlight(int direction) {
    const int n = static_cast<int>(menu_->items.size());
    if (n == 0) return;
    int i = current_;
    for (int step = 0; step < n; ++step) {
        // The remainder of a negative number is negative in C++, hence the second + n: with 5
        // items, 0 - 1 gives -1, then 4.
        i = ((i + direction) % n + n) % n;
        if (!menu_->items[static_cast<std::size_t>(i)].isSeparator()) {
            setCurrentItem(i);
            return;
        }
    }
}

// The frame's columns and rows and the separators give -1, so callers can choose the result
// without a further check.
int MenuBox::itemAt(Point global) const {
    const Point p = makeLocal(global);
    if (p.x < 1 || p.x >= width() - 1) return -1;
    const int i = p.y - 1;
    if (i < 0 || i >= static_cast<int>(menu_->items.size())) return -1;
    return menu_->items[static_cast<std::size_t>(i)].isSeparator() ? -1 : i;
}

void MenuBox::draw() {
    const std::uint8_t normal = getColor(cNormal);
    const int W = width();
    DrawBuffer b;
    b.moveChar(0, 0xC4, normal, W);
    b.putChar(0, 0xDA);
    b.putChar(W - 1, 0xBF);
    writeLine(0, 0, W, 1, b);
    // One width for the whole box, so that all key texts start in the same column.
    const int keyW = keyColumnWidth(*menu_);
    for (std::size_t n = 0; n < menu_->items.size(); ++n) {
        const MenuItem& item = menu_->items[n];
        const int y = static_cast<int>(n) + 1;
        DrawBuffer line;
        if (item.isSeparator()) {
            line.moveChar(0, 0xC4, normal, W);
            line.putChar(0, 0xC3);
            line.putChar(W - 1, 0xB4);
        } else {
            const bool enabled = item.submenu || commandEnabled(item.command);
            const bool selected = static_cast<int>(n) == current_;
            const std::uint8_t attr =
                getColor(selected ? (enabled ? cSelected : cSelectedDisabled) : (enabled ? cNormal : cDisabled));
            const std::uint8_t hot =
                getColor(selected ? (enabled ? cSelectedHot : cSelectedDisabled) : (enabled ? cHot : cDisabled));
            line.moveChar(0, 0xB3, normal, 1);
            line.moveChar(1, ' ', attr, W - 2);
            line.moveCStr(2, item.text, attr, hot);
            if (item.submenu)
                line.moveChar(W - 3, kSubmenuMark, attr, 1);
            else if (!item.keyText.empty())
                line.moveStr(W - 2 - keyW, item.keyText, attr);
            line.moveChar(W - 1, 0xB3, normal, 1);
        }
        writeLine(0, y, W, 1, line);
    }
    DrawBuffer bottom;
    bottom.moveChar(0, 0xC4, normal, W);
    bottom.putChar(0, 0xC0);
    bottom.putChar(W - 1, 0xD9);
    writeLine(0, height() - 1, W, 1, bottom);
}

}  // namespace snibox::ui
