#include "dialogs/file_info_text.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/codepage437.h"

namespace snibox::dialogs {

std::string fitPath(std::string_view cp437Path, int width) {
    std::string path(cp437Path);
    // Two slashes in a row (a root joined with a name that has its own) count once.
    for (std::size_t pos; (pos = path.find("//")) != std::string::npos;) path.erase(pos, 1);
    if (static_cast<int>(path.size()) > width && width > 3)
        path = "..." + path.substr(path.size() - static_cast<std::size_t>(width - 3));
    return path;
}

std::string formatFileInfo(std::string_view path, const FileEntry& entry) {
    const std::time_t t = static_cast<std::time_t>(entry.modified);
    std::tm local{};
    if (!localtime_r(&t, &local)) local = std::tm{};
    const int month = local.tm_mon + 1;
    const std::string monthName =
        dosText(month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month)] : "");
    const std::string shown = utf8ToCp437(path);
    std::vector<char> buffer(shown.size() + 128);
    if (entry.directory) {
        const std::string fitted = fitPath(shown, kDirectoryPathWidth);
        std::snprintf(buffer.data(),
                      buffer.size(),
                      " %-29s %-11s %2d. %3s %4d  %2d:%02d",
                      fitted.c_str(),
                      "Verzeichnis",
                      local.tm_mday,
                      monthName.c_str(),
                      local.tm_year + 1900,
                      local.tm_hour,
                      local.tm_min);
    } else {
        const std::string fitted = fitPath(shown, kFilePathWidth);
        std::snprintf(buffer.data(),
                      buffer.size(),
                      " %-34s %-7llu %2d. %3s %4d %2d:%02d",
                      fitted.c_str(),
                      static_cast<unsigned long long>(entry.size),
                      local.tm_mday,
                      monthName.c_str(),
                      local.tm_year + 1900,
                      local.tm_hour,
                      local.tm_min);
    }
    return buffer.data();
}

}  // namespace snibox::dialogs
