/*
 * Draws a scroll bar and turns mouse input into changes of its value. Those changes pass through
 * setParams(), which clamps, stores, redraws and tells the owner. thumbPos() maps the value to a
 * cell and valueAt() maps a cell back, both with rounding, so draw() and the mouse code agree on
 * where the thumb is.
 */
#include "ui/scroll_bar.h"

#include <algorithm>

#include "ui/group.h"

namespace snibox::ui {

namespace {
constexpr std::uint8_t kPage = 0xB1, kThumb = 0xFE;
constexpr std::uint8_t kUp = 0x1E, kDown = 0x1F, kLeftArrow = 0x11, kRightArrow = 0x10;
}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
    // The bar's thin side must not stretch: vertical() tests for a width of 1, so a vertical bar
    // that grew wider would turn horizontal.
    growMode_ = vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

void ScrollBar::setParams(int value, int min, int max, int pageStep, int arrowStep) {
    // A max below min is raised to min, since std::clamp needs an ordered range.
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    const bool changed = value != value_;
    value_ = value;
    min_ = min;
    max_ = max;
    pageStep_ = pageStep;
    arrowStep_ = arrowStep;
    drawView();
    if (changed && owner_) message(owner_, evBroadcast, cmScrollBarChanged, this);
}

int ScrollBar::thumbPos() const {
    const int track = length() - 3;  // cells between the arrows, minus one
    if (track <= 0 || max_ == min_) return 1;
    // Adding half the range rounds to the nearest cell. With length 10 and range 0..100, track is
    // 7 and value 50 gives 1 + (350 + 50) / 100 = 5.
    return 1 + static_cast<int>((static_cast<long>(value_ - min_) * track + (max_ - min_) / 2) / (max_ - min_));
}

int ScrollBar::valueAt(int pos) const {
    const int track = length() - 3;
    if (track <= 0) return min_;
    return min_ +
           static_cast<int>((static_cast<long>(std::clamp(pos - 1, 0, track)) * (max_ - min_) + track / 2) / track);
}

void ScrollBar::draw() {
    const std::uint8_t page = getColor(dc::kScrollPage);
    const std::uint8_t ctrl = getColor(dc::kScrollControls);
    const int len = length();
    DrawBuffer b;
    b.moveChar(0, vertical() ? kUp : kLeftArrow, ctrl, 1);
    b.moveChar(1, kPage, page, std::max(0, len - 2));
    b.moveChar(len - 1, vertical() ? kDown : kRightArrow, ctrl, 1);
    if (len > 2 && max_ > min_) b.moveChar(thumbPos(), kThumb, ctrl, 1);
    // The row in b is laid out along the bar, so a vertical bar writes it out one cell per line.
    if (vertical()) {
        for (int y = 0; y < len; ++y) {
            DrawBuffer c;
            c.moveChar(0, b[y].ch, b[y].attr, 1);
            writeLine(0, y, 1, 1, c);
        }
    } else {
        writeLine(0, 0, len, 1, b);
    }
}

void ScrollBar::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evMouseWheel) {
        setValue(value_ + event.mouse.wheel * arrowStep_ * 3);
        clearEvent(event);
        return;
    }
    if (event.what != evMouseDown) return;
    message(owner_, evBroadcast, cmScrollBarClicked, this);
    auto posOf = [&](const Event& e) {
        const Point p = makeLocal(e.mouse.where);
        return vertical() ? p.y : p.x;
    };
    const int start = posOf(event);
    const int len = length();
    if (start == thumbPos() && max_ > min_) {
        while (mouseEvent(event, evMouseMove)) setValue(valueAt(posOf(event)));
        clearEvent(event);
        return;
    }
    // Arrows and page area repeat while the button is held.
    auto step = [&] {
        // start stays fixed while thumbPos() is read anew, so paging ends once the thumb reaches
        // the pressed cell.
        if (start <= 0)
            setValue(value_ - arrowStep_);
        else if (start >= len - 1)
            setValue(value_ + arrowStep_);
        else if (start < thumbPos())
            setValue(value_ - pageStep_);
        else if (start > thumbPos())
            setValue(value_ + pageStep_);
    };
    step();
    while (mouseEvent(event, evMouseAuto))
        if (mouseInView(event.mouse.where)) step();
    clearEvent(event);
}

}  // namespace snibox::ui
