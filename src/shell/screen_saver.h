#pragma once
// After five minutes without input the screen is worn away by wandering stars: each
// shows as a small coloured dot, then as "*", then leaves a blank behind, until only the
// stars are left on black. The next key or click only brings the screen back.
#include <array>
#include <cstdint>
#include <random>

#include "ui/screen_buffer.h"

namespace snibox::shell {

class ScreenSaver {
public:
    static constexpr int kIdleSeconds = 300;
    static constexpr int kStars = 120;

    explicit ScreenSaver(int secondsOfDay, std::uint32_t seed = 1997) : lastActivity_(secondsOfDay), random_(seed) {}

    bool active() const { return active_; }
    // An event arrived: the saver stops; true when it was running (the event is then
    // only the wake-up and must not act).
    bool noteActivity(int secondsOfDay);
    // On idle: starts the saver after more than five minutes of rest. True when it started.
    bool checkStart(int secondsOfDay);
    // One animation step when the hundredths changed; true when the screen was written.
    bool animate(ui::ScreenBuffer& screen, int hundredths);

private:
    bool active_ = false;
    int lastActivity_;
    int lastTick_ = -1;
    int starIndex_ = 0;
    std::array<int, kStars> starCells_{};
    std::minstd_rand random_;
};

}  // namespace snibox::shell
