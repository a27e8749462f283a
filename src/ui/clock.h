#pragma once
// Time for everything that waits: real time in the terminal, virtual time in tests.
#include <cstdint>
#include <ctime>

namespace snibox::ui {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale.
    virtual std::int64_t nowMs() const = 0;
    // The local date and time of day.
    virtual std::tm localTime() const = 0;
};

class RealClock : public Clock {
public:
    std::int64_t nowMs() const override;
    std::tm localTime() const override;
};

// A clock that moves only when a test advances it; starts at a fixed local time.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(std::tm start = defaultStart());
    std::int64_t nowMs() const override { return nowMs_; }
    std::tm localTime() const override;
    void advanceMs(std::int64_t ms) { nowMs_ += ms; }
    static std::tm defaultStart();

private:
    std::int64_t nowMs_ = 0;
    std::tm start_;
};

}  // namespace snibox::ui
