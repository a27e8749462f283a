/*
 * Turns a moment into fixed-width text in the process's local time zone, with a two-digit year.
 */
#include "platform/local_time_text.h"

#include <cstdio>
#include <ctime>

namespace snibox {

std::string localDateTimeText(std::int64_t secondsSince1970) {
    const auto t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // A moment that cannot be converted prints from zeroed fields as "00.01.00 00:00".
    if (!localtime_r(&t, &local)) local = std::tm{};
    char text[32];
    std::snprintf(text,
                  sizeof text,
                  "%02d.%02d.%02d %02d:%02d",
                  local.tm_mday,
                  local.tm_mon + 1,
                  local.tm_year % 100,
                  local.tm_hour,
                  local.tm_min);
    return text;
}

}  // namespace snibox
