/*
 * Draws the time as HH:MM:SS and uses the change of the second as the tick of a countdown. update
 * can be called as often as the idle loop turns, since calls within the same second return before
 * both the drawing and the countdown.
 */
#include "shell/clock_view.h"

#include <cstdio>
#include <cstdlib>

#include "ui/application.h"
#include "ui/desktop.h"

namespace snibox::shell {

ClockView::ClockView(const ui::Rect& bounds) : View(bounds) {
    setGrowMode(ui::gfGrowLoX | ui::gfGrowHiX);
    setEventMask(0);
}

void ClockView::draw() {
    ui::DrawBuffer b;
    const std::uint8_t color = getColor(2);
    b.moveChar(0, ' ', color, width());
    b.moveStr(0, text_, color);
    writeLine(0, 0, width(), 1, b);
}

void ClockView::update(int hour, int minute, int second) {
    // The first call passes because lastSecond_ holds kNotShown; the step from 59 to 0 differs by
    // 59 and passes too.
    if (lastSecond_ != kNotShown && std::abs(second - static_cast<int>(lastSecond_)) < interval_) return;
    lastHour_ = static_cast<std::uint16_t>(hour);
    lastMinute_ = static_cast<std::uint16_t>(minute);
    lastSecond_ = static_cast<std::uint16_t>(second);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
    text_ = Cp437Text(std::string(buffer));
    drawView();
    if (timeoutCounter_ < 0xFF) {
        --timeoutCounter_;
        // The counter is stopped before the message goes out, so a receiver can start a new
        // time-out. Set to 3, it sends cmTimeout on the third tick.
        if (timeoutCounter_ == 0) {
            timeoutCounter_ = 0xFF;
            if (auto* app = application(); app && app->desktop())
                ui::message(app->desktop(), ui::evCommand, ui::cmTimeout, this);
        }
    }
}

}  // namespace snibox::shell
