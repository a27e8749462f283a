#pragma once
// Whether a process the test saw started has ended. A killed process that was not the
// test's own child lingers as a zombie until init reaps it, which may take a while; a
// zombie has ended.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace snibox::testing {

inline bool processEnded(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Waits up to five seconds for the end.
inline bool processGone(pid_t pid) {
    for (int i = 0; i < 250; ++i) {
        if (processEnded(pid)) return true;
        ::usleep(20000);
    }
    return false;
}

}  // namespace snibox::testing
