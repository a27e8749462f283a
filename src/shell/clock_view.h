#pragma once
// The time of day at the right end of the menu line. It also counts down the time-out
// of message boxes that close by themselves: once a second, and at zero it tells the
// desktop.
#include <cstdint>
#include <string>

#include "ui/view.h"

namespace snibox::shell {

class ClockView : public ui::View {
public:
    explicit ClockView(const ui::Rect& bounds);
    void draw() override;
    // Called on idle with the local time of day.
    void update(int hour, int minute, int second);
    // Starts the time-out counter (cmSetTimeout's value).
    void setTimeout(std::uint8_t seconds) { timeoutCounter_ = seconds; }
    std::uint8_t timeoutCounter() const { return timeoutCounter_; }
    const Cp437Text& text() const { return text_; }

private:
    static constexpr std::uint16_t kNotShown = 0xFFFF;
    std::uint16_t lastHour_ = kNotShown, lastMinute_ = kNotShown, lastSecond_ = kNotShown;
    std::uint8_t interval_ = 1;
    std::uint8_t timeoutCounter_ = 0xFF;  // 0xFF: stopped
    Cp437Text text_;
};

}  // namespace snibox::shell
