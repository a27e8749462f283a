/*
 * Keeps a focused item and a first visible item, and draws the page between them column by column.
 * Keys, mouse, wheel and vertical bar go through focusItemNum, which limits the number and calls
 * focusItem only if something has to change. focusItem then moves the bar, scrolls, redraws and
 * tells the owner. A bar change comes back to handleEvent as a broadcast and is ignored when its
 * value already equals focused_. The texts come from getText, and setRange has to be told how many
 * there are.
 */
#include "ui/list_viewer.h"

#include <array>

#include "ui/dialog.h"
#include "ui/window.h"

#include <algorithm>

#include "ui/group.h"
#include "ui/scroll_bar.h"

namespace snibox::ui {

// At least one column is kept, because the column width is found by dividing by columns_.
ListViewer::ListViewer(const Rect& bounds, int columns, ScrollBar* hScrollBar, ScrollBar* vScrollBar)
    : View(bounds), columns_(std::max(1, columns)), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar) {
    options_ |= ofSelectable | ofFirstClick;
    eventMask_ |= evBroadcast | evMouseWheel;
    if (vScrollBar_) vScrollBar_->setParams(0, 0, 0, pageSize() - 1, 1);
    // draw asks for at most 255 characters of an item, so a list 40 wide can be scrolled sideways
    // by up to 215.
    if (hScrollBar_) hScrollBar_->setParams(0, 0, std::max(0, 255 - width()), width() / columns_, 1);
}

void ListViewer::setRange(int range) {
    range_ = std::max(0, range);
    // When the list shrinks, the focus moves to the new last item: focused 9 with a new range of 4
    // becomes 3. An empty list gives 0.
    if (focused_ >= range_) focused_ = std::max(0, range_ - 1);
    if (vScrollBar_) vScrollBar_->setParams(focused_, 0, std::max(0, range_ - 1), std::max(1, pageSize() - 1), 1);
    focusItemNum(focused_);
    // Redraws even if the focus stayed, since the items behind the numbers may be new.
    drawView();
}

void ListViewer::changeBounds(const Rect& bounds) {
    View::changeBounds(bounds);
    // Has to follow the base call, because pageSize depends on the new height.
    if (vScrollBar_) vScrollBar_->setParams(focused_, 0, std::max(0, range_ - 1), std::max(1, pageSize() - 1), 1);
    focusItemNum(focused_);
}

void ListViewer::focusItem(int item) {
    // Set before the bar is moved, so that a change broadcast from the bar finds nothing left to
    // do. The item is not checked here; focusItemNum does that.
    focused_ = item;
    if (vScrollBar_) vScrollBar_->setValue(item);
    // One column scrolls just far enough: with height 10 and top 0, item 12 gives top 3. Several
    // columns scroll by whole columns, so top is the start of one: with 2 columns of height 10,
    // item 37 gives 37 - 7 - 10 = 20, and items 20 to 39 show.
    if (item < topItem_)
        topItem_ = columns_ == 1 ? item : item - item % height();
    else if (item >= topItem_ + pageSize())
        topItem_ = columns_ == 1 ? item - height() + 1 : item - item % height() - (columns_ - 1) * height();
    topItem_ = std::max(0, topItem_);
    drawView();
    if (owner_) message(owner_, evBroadcast, cmListItemFocused, this, item);
}

void ListViewer::focusItemNum(int item) {
    // Handled before the clamp, whose upper bound would be -1 for an empty list and so below the
    // lower one.
    if (range_ == 0) {
        focused_ = 0;
        topItem_ = 0;
        return;
    }
    item = std::clamp(item, 0, range_ - 1);
    // An item that is already focused and in view causes no redraw and no broadcast.
    if (item != focused_ || item < topItem_ || item >= topItem_ + pageSize()) focusItem(item);
}

void ListViewer::selectItem(int item) {
    if (owner_) message(owner_, evBroadcast, cmListItemSelected, this, item);
}

int ListViewer::itemAt(Point p) const {
    const int colWidth = width() / columns_;
    if (colWidth <= 0 || p.y < 0 || p.y >= height()) return -1;
    // Cells left over by the division belong to the last column: at width 41 with 2 columns, x =
    // 40 gives 40 / 20 = 2, limited to 1. With height 10, top 0 and y = 3 the item is 13.
    const int col = std::min(p.x / colWidth, columns_ - 1);
    const int item = topItem_ + col * height() + p.y;
    return item < range_ ? item : -1;
}

namespace {
constexpr auto makeWindowListPalette() {
    std::array<std::uint8_t, 29> p{};
    // Starts with each entry mapped to itself, then replaces the list colours. Palette positions
    // count from 1, hence the - 1 in the indexes.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i + 1);
    p[dc::kList - 1] = 6;
    p[dc::kListFocused - 1] = 7;
    p[dc::kListSelected - 1] = 7;
    p[dc::kListDivider - 1] = 4;
    return p;
}
constexpr auto kWindowListPalette = makeWindowListPalette();
}  // namespace

PaletteView ListViewer::getPalette() const {
    // Looks at the direct owner only. Without an owner, in a dialog or in some other group, the
    // result is empty and no mapping is made here.
    if (owner() && !dynamic_cast<const Dialog*>(owner()) && dynamic_cast<const Window*>(owner()))
        return kWindowListPalette;
    return {};
}

void ListViewer::draw() {
    const bool active = getState(sfSelected | sfActive) || getState(sfFocused);
    const std::uint8_t normal = getColor(dc::kList);
    // Without the focus the current item keeps the selected colour, so the user still sees where
    // the list stands.
    const std::uint8_t focusedAttr = getColor(active && getState(sfFocused) ? dc::kListFocused : dc::kListSelected);
    const std::uint8_t divider = getColor(dc::kListDivider);
    const int colWidth = width() / columns_;
    for (int y = 0; y < height(); ++y) {
        DrawBuffer b;
        b.moveChar(0, ' ', normal, width());
        for (int col = 0; col < columns_; ++col) {
            const int item = topItem_ + col * height() + y;
            const int x = col * colWidth;
            // All columns but the last give up one cell for the divider; the last takes the rest.
            // At width 41 with 2 columns these are 19 and 21 cells.
            const int w = col == columns_ - 1 ? width() - x : colWidth - 1;
            if (item < range_) {
                const std::uint8_t attr = (item == focused_ && range_ > 0) ? focusedAttr : normal;
                b.moveChar(x, ' ', attr, w);
                Cp437Text text = getText(item, 255);
                // A text shorter than the horizontal scroll leaves its row blank instead of
                // cutting past its end.
                text = indent_ < static_cast<int>(text.size()) ? text.substr(static_cast<std::size_t>(indent_))
                                                               : Cp437Text();
                // The text starts one cell in from the column's edge, so one cell less is left for
                // it.
                if (static_cast<int>(text.size()) > w - 1) text.resize(static_cast<std::size_t>(std::max(0, w - 1)));
                b.moveStr(x + 1, text, attr);
            }
            if (col < columns_ - 1) b.moveChar(x + colWidth - 1, 0xB3, divider, 1);
        }
        writeLine(0, y, width(), 1, b);
    }
    // Puts the cursor on the focused item's text if it is on the page: 13 items below top with
    // height 10 is column 1, row 3.
    const int rel = focused_ - topItem_;
    if (range_ > 0 && rel >= 0 && rel < pageSize()) setCursor((rel / height()) * colWidth + 1, rel % height());
}

void ListViewer::setState(std::uint16_t flag, bool enable) {
    View::setState(flag, enable);
    if (flag & (sfSelected | sfActive | sfVisible)) {
        drawView();
    }
}

void ListViewer::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // Selects only when an item was hit, so a double click on empty space is used up
            // without effect.
            if (event.mouse.doubleClick) {
                const int item = itemAt(makeLocal(event.mouse.where));
                if (item >= 0) {
                    focusItemNum(item);
                    selectItem(item);
                }
                clearEvent(event);
                break;
            }
            // Follows the mouse while it is dragged. Above or below the list each event moves the
            // focus by one item, which scrolls the list; inside, the item under the mouse gets the
            // focus.
            do {
                const Point p = makeLocal(event.mouse.where);
                if (p.y < 0 && topItem_ > 0) {
                    focusItemNum(focused_ - 1);
                } else if (p.y >= height() && focused_ < range_ - 1) {
                    focusItemNum(focused_ + 1);
                } else {
                    const int item = itemAt(p);
                    if (item >= 0) focusItemNum(item);
                }
            } while (mouseEvent(event, evMouseMove | evMouseAuto));
            clearEvent(event);
            break;
        }
        case evMouseWheel:
            // Three items for each wheel step; going past either end is limited by focusItemNum.
            focusItemNum(focused_ + event.mouse.wheel * 3);
            clearEvent(event);
            break;
        case evKeyDown: {
            if (!getState(sfFocused)) break;
            // In an empty list Space is not used up and goes to the default case below.
            if (event.key.code == kb::kSpace && range_ > 0) {
                selectItem(focused_);
                clearEvent(event);
                break;
            }
            int target = focused_;
            switch (event.key.code) {
                case kb::kUp: target = focused_ - 1; break;
                case kb::kDown: target = focused_ + 1; break;
                case kb::kLeft:
                    // Moves one column to the left, which is height() items. With a single column
                    // the key is left uncleared for other views.
                    if (columns_ > 1)
                        target = focused_ - height();
                    else
                        return;
                    break;
                case kb::kRight:
                    if (columns_ > 1)
                        target = focused_ + height();
                    else
                        return;
                    break;
                case kb::kPgUp: target = focused_ - pageSize(); break;
                case kb::kPgDn: target = focused_ + pageSize(); break;
                case kb::kHome:
                case kb::kCtrlPgUp: target = 0; break;
                case kb::kEnd:
                case kb::kCtrlPgDn: target = range_ - 1; break;
                default: return;
            }
            focusItemNum(target);
            clearEvent(event);
            break;
        }
        case evBroadcast:
            // The comparison with focused_ breaks the circle in which list and bar would keep
            // setting each other.
            if (event.message.command == cmScrollBarChanged && event.message.infoPtr == vScrollBar_ && vScrollBar_ &&
                vScrollBar_->value() != focused_) {
                focusItemNum(vScrollBar_->value());
            } else if (event.message.command == cmScrollBarChanged && event.message.infoPtr == hScrollBar_ &&
                       hScrollBar_) {
                indent_ = hScrollBar_->value();
                drawView();
            }
            break;
        default: break;
    }
}

}  // namespace snibox::ui
