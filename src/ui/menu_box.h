#pragma once
// A drop-down box showing one menu: framed, items with their key texts at the right,
// separators, greyed items whose command is disabled, the highlighted item. The menu
// bar runs it; the box itself only draws and answers where an item is.
#include "ui/menu.h"
#include "ui/view.h"

namespace snibox::ui {

class MenuBox : public View {
public:
    // Placed with its top left corner at the given point (owner coordinates) and moved
    // left or up where it would leave the owner's area.
    MenuBox(Point topLeft, const Menu& menu, Point ownerSize);

    void draw() override;
    PaletteView getPalette() const override;

    const Menu& menu() const { return *menu_; }
    int currentItem() const { return current_; }
    void setCurrentItem(int index);
    // The item at a screen position, or -1.
    int itemAt(Point global) const;
    // Moves the highlight to the next item that is not a separator.
    void moveHighlight(int direction);
    // The row of an item inside the box.
    static int rowOf(int index) { return index + 1; }
    static Rect boundsFor(Point topLeft, const Menu& menu, Point ownerSize);

private:
    const Menu* menu_;
    int current_ = 0;
};

}  // namespace snibox::ui
