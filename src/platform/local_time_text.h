#pragma once
// A moment as the program writes dates: "01.01.27 06:45", local time.
#include <cstdint>
#include <string>

namespace snibox {

std::string localDateTimeText(std::int64_t secondsSince1970);

}  // namespace snibox
