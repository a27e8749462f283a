/*
 * Supplies a monotonic millisecond count and a local calendar time, either from the system or from
 * a counter that is advanced by hand.
 */
#include "ui/clock.h"

#include <chrono>

namespace snibox::ui {

std::int64_t RealClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::tm RealClock::localTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}

VirtualClock::VirtualClock(std::tm start) : start_(start) {}

std::tm VirtualClock::defaultStart() {
    std::tm t{};
    t.tm_year = 1996 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 0;
    t.tm_isdst = -1;
    return t;
}

std::tm VirtualClock::localTime() const {
    std::tm t = start_;
    // Only whole seconds count: 61500 ms adds 61 to the seconds, which mktime carries over, so
    // 14:05:00 becomes 14:06:01.
    t.tm_sec += static_cast<int>(nowMs_ / 1000);
    std::mktime(&t);  // normalises the fields
    return t;
}

}  // namespace snibox::ui
