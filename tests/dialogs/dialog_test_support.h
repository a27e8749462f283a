#pragma once
// Files with chosen sizes and times for the dialog tests.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace snibox::testing {

// Seconds since 1970 of a local date and time.
inline std::time_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

inline void setModified(const std::string& path, std::time_t when) {
    struct timeval times[2] = {{when, 0}, {when, 0}};
    ::utimes(path.c_str(), times);
}

inline std::string makeFile(const TempDir& dir, const std::string& name, std::size_t size = 10) {
    const std::string path = dir.file(name);
    writeFileBytes(path, std::string(size, 'x'));
    return path;
}

inline std::string makeDir(const TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    std::filesystem::create_directories(path);
    return path;
}

// The temporary directory as the dialogs name it: absolute, ending in "/".
inline std::string dirPath(const TempDir& dir) { return dir.path().string() + "/"; }

}  // namespace snibox::testing
