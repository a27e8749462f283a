/*
 * Supplies a list viewer with texts from a vector that it owns.
 */
#include "ui/list_box.h"

namespace snibox::ui {

ListBox::ListBox(const Rect& bounds, int columns, ScrollBar* vScrollBar, ScrollBar* hScrollBar)
    : ListViewer(bounds, columns, hScrollBar, vScrollBar) {}

Cp437Text ListBox::getText(int item, int maxLen) const {
    if (item < 0 || item >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxLen));
}

void ListBox::newList(std::vector<Cp437Text> items) {
    items_ = std::move(items);
    // Reset before setRange, which would otherwise carry the old focus and scroll position into
    // the new list.
    focused_ = 0;
    topItem_ = 0;
    setRange(static_cast<int>(items_.size()));
    // setRange does not announce an item that is already focused and visible, so item 0 is focused
    // explicitly to tell the owner.
    if (range_ > 0) focusItem(0);
}

Cp437Text ListBox::focusedText() const { return range_ > 0 ? getText(focused_, 255) : Cp437Text(); }

}  // namespace snibox::ui
