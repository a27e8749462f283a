/*
 * Keeps the saver's idle timer and draws its stars from a ring of kStars cell numbers, replacing
 * one star per step. noteActivity and checkStart switch it off and on, and animate draws only
 * while it is on.
 */
#include "shell/screen_saver.h"

namespace snibox::shell {

bool ScreenSaver::noteActivity(int secondsOfDay) {
    const bool wasActive = active_;
    lastActivity_ = secondsOfDay;
    active_ = false;
    return wasActive;
}

bool ScreenSaver::checkStart(int secondsOfDay) {
    // Past midnight the difference is negative: the saver waits for the next event.
    if (!active_ && secondsOfDay - lastActivity_ > kIdleSeconds) {
        active_ = true;
        return true;
    }
    return false;
}

bool ScreenSaver::animate(ui::ScreenBuffer& screen, int hundredths) {
    if (!active_ || hundredths == lastTick_) return false;
    lastTick_ = hundredths;
    const int cells = screen.width() * screen.height();
    if (cells <= 0) return false;
    auto cellAt = [&](int cell) -> ui::Cell& {
        // A stored cell may lie beyond a screen that has shrunk since, so it is wrapped into
        // range.
        cell %= cells;
        return screen.at(cell % screen.width(), cell / screen.width());
    };
    starIndex_ = (starIndex_ + 1) % kStars;
    // At index 5, slot 35 was filled 90 steps ago and turns into "*"; slot 5, filled 120 steps
    // ago, is blanked and reused.
    cellAt(starCells_[static_cast<std::size_t>((starIndex_ + 30) % kStars)]).ch = '*';
    cellAt(starCells_[static_cast<std::size_t>(starIndex_)]).ch = ' ';
    const int cell = std::uniform_int_distribution<int>(0, cells - 1)(random_);
    starCells_[static_cast<std::size_t>(starIndex_)] = cell;
    ui::Cell& star = cellAt(cell);
    // Gives 1 to 15 and never 0, which would be black on black.
    star.attr = static_cast<std::uint8_t>(starIndex_ % 15 + 1);
    star.ch = 249;  // the small centred dot
    return true;
}

}  // namespace snibox::shell
