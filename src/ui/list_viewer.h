#pragma once
// A scrolling list of items in one or more columns with a focused item. Keys: Up, Down,
// Left, Right (between columns), PgUp, PgDn, Home (first), End (last), Ctrl+PgUp and
// Ctrl+PgDn; Space or a double click selects the focused item (broadcast
// cmListItemSelected to the owner, with the list as info and the item as value). Every
// change of the focused item is announced with cmListItemFocused. A vertical scroll bar
// follows the focused item; the wheel moves it.
#include "platform/codepage437.h"
#include "ui/view.h"

namespace snibox::ui {

class ScrollBar;

class ListViewer : public View {
public:
    ListViewer(const Rect& bounds, int columns, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

    void draw() override;
    void handleEvent(Event& event) override;
    // In a dialog the list takes the dialog's list colours; in a plain window, whose
    // palette has only the eight window colours, it maps them onto the window's text
    // (6) and selected text (7).
    PaletteView getPalette() const override;
    void setState(std::uint16_t flag, bool enable) override;
    void changeBounds(const Rect& bounds) override;

    // The text of an item, at most maxLen characters.
    virtual Cp437Text getText(int item, int maxLen) const = 0;
    virtual bool isSelected(int item) const { return item == focused_; }
    virtual void focusItem(int item);
    virtual void selectItem(int item);

    int range() const { return range_; }
    void setRange(int range);
    int focused() const { return focused_; }
    int topItem() const { return topItem_; }
    int columns() const { return columns_; }
    int pageSize() const { return columns_ * height(); }

protected:
    void focusItemNum(int item);
    int itemAt(Point local) const;

    int columns_;
    int range_ = 0;
    int focused_ = 0;
    int topItem_ = 0;
    int indent_ = 0;  // horizontal scroll
    ScrollBar* hScrollBar_;
    ScrollBar* vScrollBar_;
};

}  // namespace snibox::ui
