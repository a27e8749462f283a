#pragma once
// The memory available to the program: MemAvailable of /proc/meminfo, in bytes (0 when
// the system does not say).
#include <cstdint>

namespace snibox {

std::uint64_t availableMemory();

}  // namespace snibox
