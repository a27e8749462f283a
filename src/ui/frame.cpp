/*
 * Paints a window's border line by line and turns mouse presses on that border into commands or
 * drags. What is shown and allowed is read afresh from the owning window each time: its state,
 * flags, number, title and size limits. The columns handleEvent tests for the icons have to match
 * those draw puts them in, so a change to one needs the other.
 */
#include "ui/frame.h"

#include "ui/window.h"

namespace snibox::ui {

namespace {
struct Lines {
    std::uint8_t tl, tr, bl, br, h, v;
};
constexpr Lines kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr Lines kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr int kCloseX = 2;  // "[■]" at columns 2..4
}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
    growMode_ = gfGrowHiX | gfGrowHiY;
    eventMask_ |= evBroadcast;
}

// Null when there is no owner or the owner is not a Window; draw then leaves out title and icons,
// and handleEvent ignores the mouse.
Window* Frame::window() const { return dynamic_cast<Window*>(owner_); }

void Frame::setState(std::uint16_t flag, bool enable) {
    View::setState(flag, enable);
    // draw looks at the window's state, not the frame's own; these two flags are the frame's cue
    // to look again.
    if (flag & (sfActive | sfDragging)) drawView();
}

void Frame::draw() {
    const Window* w = window();
    const bool active = w && w->getState(sfSelected);
    const bool dragging = w && w->getState(sfDragging);
    const std::uint8_t flags = w ? w->flags() : 0;
    // A window being dragged gets single lines even while active, but keeps the active colour.
    const Lines& l = (active && !dragging) ? kDouble : kSingle;
    const std::uint8_t frameAttr = getColor(active ? dc::kFrameActive : dc::kFramePassive);
    const std::uint8_t iconAttr = getColor(dc::kFrameIcon);
    const int W = width(), H = height();

    DrawBuffer b;
    // Top line.
    b.moveChar(0, l.h, frameAttr, W);
    b.putChar(0, l.tl);
    b.putChar(W - 1, l.tr);
    if (w) {
        int right = W - 2;  // the last column the title may use
        if (active && (flags & wfZoom) && W >= 8) {
            // No zoomed flag is asked for: a window as large as its owner counts as zoomed and
            // gets the up-down arrow, otherwise the up arrow.
            const bool zoomed = w->owner() && w->size() == w->owner()->size();
            b.moveChar(W - 5, '[', iconAttr, 1);
            b.moveChar(W - 4, zoomed ? 0x12 : 0x18, iconAttr, 1);
            b.moveChar(W - 3, ']', iconAttr, 1);
            right = W - 6;
        }
        if (w->number() > 0 && w->number() < 10 && right - 2 > 0) {
            b.moveChar(right - 1, static_cast<std::uint8_t>('0' + w->number()), frameAttr, 1);
            right -= 3;
        }
        int left = 1;
        if (active && (flags & wfClose) && W >= 8) {
            b.moveChar(kCloseX, '[', iconAttr, 1);
            b.moveChar(kCloseX + 1, 0xFE, iconAttr, 1);
            b.moveChar(kCloseX + 2, ']', iconAttr, 1);
            left = kCloseX + 4;
        }
        Cp437Text title = w->title();
        if (!title.empty()) {
            // With W = 40, both icons and a number, left is 6 and right goes 38, 34, 31, so room
            // is 24. A title of 30 characters is cut to 22 and, with its two spaces, starts at
            // column (40 - 24) / 2 = 8.
            const int room = right - left - 1;
            if (room > 2) {
                if (static_cast<int>(title.size()) + 2 > room) title.resize(static_cast<std::size_t>(room - 2));
                const Cp437Text shown = " " + title + " ";
                int x = (W - static_cast<int>(shown.size())) / 2;
                if (x < left) x = left;
                b.moveStr(x, shown, frameAttr);
            }
        }
    }
    writeLine(0, 0, W, 1, b);
    // Sides.
    DrawBuffer side;
    side.moveChar(0, l.v, frameAttr, 1);
    side.moveChar(1, ' ', frameAttr, W - 2);
    side.moveChar(W - 1, l.v, frameAttr, 1);
    // The sides and the blank interior between them: what the window's views leave
    // uncovered shows the window's own background, never what lies behind it.
    for (int y = 1; y < H - 1; ++y) writeLine(0, y, W, 1, side);
    // Bottom line.
    if (H > 1) {
        DrawBuffer bottom;
        bottom.moveChar(0, l.h, frameAttr, W);
        bottom.putChar(0, l.bl);
        bottom.putChar(W - 1, l.br);
        if (active && (flags & wfGrow) && W >= 4) {
            bottom.moveChar(W - 2, 0xC4, iconAttr, 1);
            bottom.moveChar(W - 1, 0xD9, iconAttr, 1);
        }
        writeLine(0, H - 1, W, 1, bottom);
    }
}

void Frame::handleEvent(Event& event) {
    View::handleEvent(event);
    Window* w = window();
    if (!w || event.what != evMouseDown) return;
    const Point p = makeLocal(event.mouse.where);
    const std::uint8_t flags = w->flags();
    const bool active = w->getState(sfSelected);
    auto trackIcon = [&](int x0, CommandId command) {
        bool inside = true;
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            const Point q = makeLocal(event.mouse.where);
            inside = q.y == 0 && q.x >= x0 && q.x < x0 + 3;
        }
        // The loop body does not run for the event that ends the tracking, so the last position is
        // tested once more; sliding off the icon before letting go cancels the command.
        const Point q = makeLocal(event.mouse.where);
        inside = q.y == 0 && q.x >= x0 && q.x < x0 + 3;
        if (inside) putEvent(Event::command(command, w));
        clearEvent(event);
    };
    if (p.y == 0) {
        if (active && (flags & wfClose) && p.x >= kCloseX && p.x < kCloseX + 3) {
            trackIcon(kCloseX, cmClose);
            return;
        }
        if (active && (flags & wfZoom) && p.x >= width() - 5 && p.x < width() - 2) {
            trackIcon(width() - 5, cmZoom);
            return;
        }
        // Tested after the icons and before the drag, which would otherwise take the second press
        // as the start of a move.
        if (event.mouse.doubleClick && (flags & wfZoom)) {
            putEvent(Event::command(cmZoom, w));
            clearEvent(event);
            return;
        }
        if (flags & wfMove) {
            Point min, max;
            w->sizeLimits(min, max);
            const Rect limits = w->owner() ? w->owner()->getExtent() : Rect(0, 0, 1000, 1000);
            w->dragView(event, static_cast<std::uint8_t>(w->dragMode() | dmDragMove), limits, min, max);
            clearEvent(event);
        }
    } else if (p.y == height() - 1 && p.x >= width() - 2 && (flags & wfGrow)) {
        // The last two columns of the bottom row count as the corner; unlike the icons, it works
        // on an inactive window too.
        Point min, max;
        w->sizeLimits(min, max);
        const Rect limits = w->owner() ? w->owner()->getExtent() : Rect(0, 0, 1000, 1000);
        w->dragView(event, static_cast<std::uint8_t>(w->dragMode() | dmDragGrow), limits, min, max);
        clearEvent(event);
    }
}

}  // namespace snibox::ui
