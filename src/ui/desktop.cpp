/*
 * Paints the background under its windows, switches between them on cmNext and cmPrev, and refits
 * them when its own size changes. Resizing and modal execution share movedOnto(), which shifts a
 * rectangle without changing its size.
 */
#include "ui/desktop.h"

#include <algorithm>

namespace snibox::ui {

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    growMode_ = gfGrowHiX | gfGrowHiY;
    options_ |= ofSelectable;
}

void Desktop::draw() {
    DrawBuffer b;
    b.moveChar(0, pattern_, getColor(1), width());
    // One composed line serves for all rows; the children are drawn over it afterwards.
    writeLine(0, 0, width(), height(), b);
    Group::draw();
}

void Desktop::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.what != evCommand) return;
    auto selectable = [](View* v) { return (v->options() & ofSelectable) && v->visible() && !v->getState(sfDisabled); };
    switch (event.message.command) {
        // Searches children_ from its end, while cmPrev searches from its beginning.
        case cmNext: {
            // The front window goes to the back; the next one comes forward.
            if (!current_) return;
            View* old = current_;
            for (auto it = children_.rbegin(); it != children_.rend(); ++it)
                if (*it != old && selectable(*it)) {
                    sendToBack(old);
                    (*it)->select();
                    break;
                }
            clearEvent(event);
            break;
        }
        case cmPrev:
            for (View* v : children_)
                if (v != current_ && selectable(v)) {
                    v->select();
                    break;
                }
            clearEvent(event);
            break;
        default: break;
    }
}

void Desktop::changeBounds(const Rect& bounds) {
    // Must be read before size_ changes: both delta and the test for windows covering the whole
    // desktop need the old extent.
    const Rect oldExtent = getExtent();
    origin_ = bounds.a;
    size_ = {bounds.width(), bounds.height()};
    const Rect extent = getExtent();
    const Point delta{extent.width() - oldExtent.width(), extent.height() - oldExtent.height()};
    // Loops over a copy, so that a change to children_ during a child's own resizing cannot upset
    // the iteration.
    for (View* child : std::vector<View*>(children_)) {
        if (child->followsLayout()) {
            child->followOwner(delta);
            continue;
        }
        const Rect r = child->getBounds();
        if ((child->options() & ofFullDesktop) || r == oldExtent) {
            child->changeBounds(extent);
            continue;
        }
        const Rect n = movedOnto(r);
        if (n != r) child->changeBounds(n);
    }
    drawView();
}

Rect Desktop::movedOnto(const Rect& r) const {
    const Rect extent = getExtent();
    Rect n = r;
    // Right and bottom come first, so that left and top have the last word. On a desktop 80 wide,
    // a window from 60 to 100 moves to 40 to 80; one from 0 to 100 goes to -20 and then back to 0,
    // still sticking out at the right.
    if (n.b.x > extent.b.x) n = n.moved(extent.b.x - n.b.x, 0);
    if (n.b.y > extent.b.y) n = n.moved(0, extent.b.y - n.b.y);
    if (n.a.x < 0) n = n.moved(-n.a.x, 0);
    if (n.a.y < 0) n = n.moved(0, -n.a.y);
    return n;
}

CommandId Desktop::execView(View& view) {
    const Rect r = view.getBounds();
    const Rect n = movedOnto(r);
    if (n != r) view.changeBounds(n);
    return Group::execView(view);
}

}  // namespace snibox::ui
