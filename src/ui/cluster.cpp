/*
 * Lays items out column by column and turns mouse and keys into calls of press() and movedTo(),
 * through which the derived classes change value_. sel_ is the focused item and is separate from
 * value_: check boxes move it without changing any bit, while radio buttons take over the item
 * they move to. itemPos() and itemAt() convert between item numbers and cells and must stay
 * inverse to each other and in step with drawBox(). Disabled items are skipped by keys and ignore
 * clicks.
 */
#include "ui/cluster.h"

#include <algorithm>

#include "ui/group.h"
#include "ui/hot_key.h"

namespace snibox::ui {

Cluster::Cluster(const Rect& bounds, std::vector<Cp437Text> items) : View(bounds), items_(std::move(items)) {
    options_ |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state_ |= sfCursorVis;
}

int Cluster::columnWidth() const {
    int w = 0;
    for (const Cp437Text& s : items_) w = std::max(w, cstrLen(s));
    // Five cells for the icon, which the text follows, and one blank cell before the next column.
    return w + 6;
}

Point Cluster::itemPos(int item) const {
    const int rows = std::max(1, height());
    // Items run downwards first: with 3 rows and columns 16 wide, item 4 is at column 1, row 1,
    // which is the point (16, 1).
    return {(item / rows) * columnWidth(), item % rows};
}

int Cluster::itemAt(Point p) const {
    const int rows = std::max(1, height());
    const int col = p.x / std::max(1, columnWidth());
    const int item = col * rows + p.y;
    // The sign of x needs its own test, because division rounds towards zero and x = -3 would
    // count as column 0. A row below the last one would otherwise name an item of the next column.
    if (p.x < 0 || p.y < 0 || p.y >= rows || item >= itemCount()) return -1;
    return item;
}

void Cluster::setFocusedItem(int item) {
    // The inner max keeps the upper limit at 0 for an empty cluster, since std::clamp needs a
    // range that is not reversed.
    sel_ = std::clamp(item, 0, std::max(0, itemCount() - 1));
    drawView();
}

void Cluster::setEnableMask(std::uint32_t mask) {
    enableMask_ = mask;
    // The focused item stays if it is still enabled; otherwise the first enabled one takes its
    // place.
    if (!itemEnabled(sel_))
        for (int i = 0; i < itemCount(); ++i)
            if (itemEnabled(i)) {
                sel_ = i;
                break;
            }
    // A cluster without any enabled item cannot take the focus.
    bool any = false;
    for (int i = 0; i < itemCount(); ++i) any = any || itemEnabled(i);
    setOption(ofSelectable, any);
    drawView();
}

std::uint16_t Cluster::getHelpCtx() const {
    // Returned as it is, so that no item offset is added to the "no context" value.
    if (helpCtx_ == hcNoContext) return hcNoContext;
    return itemHelpCtx(sel_);
}

void Cluster::drawBox(Cp437View icon, const char* markers) {
    const std::uint8_t normal = getColor(dc::kCluster);
    const std::uint8_t focusedAttr = getColor(dc::kClusterFocused);
    const std::uint8_t disabled = getColor(dc::kClusterDisabled);
    const std::uint8_t hot = getColor(dc::kClusterHot);
    const int cw = columnWidth();
    for (int y = 0; y < height(); ++y) {
        DrawBuffer b;
        b.moveChar(0, ' ', normal, width());
        for (int col = 0; col * cw < width(); ++col) {
            const int item = col * height() + y;
            if (item >= itemCount()) break;
            const int x = col * cw;
            const bool enabled = itemEnabled(item);
            const std::uint8_t attr =
                !enabled ? disabled : ((item == sel_ && getState(sfFocused)) ? focusedAttr : normal);
            b.moveChar(x, ' ', attr, cw);
            b.moveStr(x, icon, attr);
            // Overwrites the middle cell of the icon, the one between its brackets, with
            // markers[0] or markers[1].
            b.putChar(x + 2, static_cast<std::uint8_t>(markers[mark(item) ? 1 : 0]));
            b.moveCStr(x + 5, items_[static_cast<std::size_t>(item)], attr, enabled ? hot : disabled);
        }
        writeLine(0, y, width(), 1, b);
    }
    const Point p = itemPos(sel_);
    // The cursor sits on the marker of the focused item, so it has to be set again whenever sel_
    // changes; drawing does that.
    setCursor(p.x + 2, p.y);
}

void Cluster::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evMouseDown) {
        const int item = itemAt(makeLocal(event.mouse.where));
        if (item < 0 || !itemEnabled(item)) {
            clearEvent(event);
            return;
        }
        sel_ = item;
        drawView();
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {}
        // Pressed only if the button is released over the item where it went down; the focus has
        // moved there in either case.
        if (itemAt(makeLocal(event.mouse.where)) == item) press(item);
        drawView();
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const Group::Phase phase = owner_ ? owner_->phase() : Group::Phase::Focused;
    const bool mine = getState(sfFocused) && phase == Group::Phase::Focused;
    if (mine) {
        int step = 0;
        switch (event.key.code) {
            case kb::kUp: step = -1; break;
            case kb::kDown: step = 1; break;
            // One column to the side is height() items away: with 3 rows, Right goes from item 1
            // to item 4.
            case kb::kLeft: step = -height(); break;
            case kb::kRight: step = height(); break;
            default: break;
        }
        if (step != 0) {
            int i = sel_;
            // Steps on past disabled items; the limit on tries ends the search when no item is
            // enabled. With 5 items, Down from item 4 gives 5, which wraps to 0.
            for (int tries = 0; tries < itemCount(); ++tries) {
                i += step;
                if (i < 0 || i >= itemCount()) {
                    // Up and Down wrap around; Left and Right stop at the edge columns.
                    if (step == 1 || step == -1)
                        i = (i + itemCount()) % itemCount();
                    else
                        break;
                }
                if (itemEnabled(i)) {
                    sel_ = i;
                    movedTo(i);
                    break;
                }
            }
            drawView();
            // Arrow keys are used up even when there was nowhere to go.
            clearEvent(event);
            return;
        }
        if (event.key.code == kb::kSpace) {
            if (itemEnabled(sel_)) press(sel_);
            drawView();
            clearEvent(event);
            return;
        }
    }
    for (int i = 0; i < itemCount(); ++i) {
        if (!itemEnabled(i)) continue;
        if (matchesHotKey(hotLetter(items_[static_cast<std::size_t>(i)]),
                          event.key.code,
                          mine || phase == Group::Phase::PostProcess)) {
            // If the focus cannot be moved here, the item is not pressed and the key stays
            // uncleared.
            if (!focus()) return;
            sel_ = i;
            press(i);
            drawView();
            clearEvent(event);
            return;
        }
    }
}

void CheckBoxes::draw() { drawBox(" [ ] ", " X"); }

// Flips the one bit: value 5 becomes 7 when item 1 is pressed, and 5 again the next time. Callers
// pass enabled items only, so the shift stays below 32.
void CheckBoxes::press(int item) { setValue(value_ ^ (1u << item)); }

std::uint16_t CheckBoxes::itemHelpCtx(int item) const {
    // Two contexts for each item: from a base of 100, item 2 reports 104 when clear and 105 when
    // checked.
    return static_cast<std::uint16_t>(helpCtx_ + 2 * item + (mark(item) ? 1 : 0));
}

void RadioButtons::draw() { drawBox(" ( ) ", " \x07"); }

std::uint16_t RadioButtons::itemHelpCtx(int item) const { return static_cast<std::uint16_t>(helpCtx_ + item); }

}  // namespace snibox::ui
