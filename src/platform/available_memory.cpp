/*
 * Scans the kernel's memory report for one line and converts its figure.
 */
#include "platform/available_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace snibox {

std::uint64_t availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            // The prefix is 13 characters long; a figure of 2048 kB returns 2097152.
            std::istringstream fields(line.substr(13));
            std::uint64_t kilobytes = 0;
            fields >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

}  // namespace snibox
