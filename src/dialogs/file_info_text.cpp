/*
 * Formats one entry as a fixed-width row. The path is converted to code page 437 first, where each
 * character is one byte, because both the cut in fitPath and the field widths of snprintf count
 * bytes. Directory and file rows divide the space differently, yet both come to 62 columns when
 * every field fits.
 */
#include "dialogs/file_info_text.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/codepage437.h"

namespace snibox::dialogs {

Cp437Text fitPath(Cp437View shown, int width) {
    std::string path(shown.bytes());
    // Two slashes in a row (a root joined with a name that has its own) count once.
    for (std::size_t pos; (pos = path.find("//")) != std::string::npos;) path.erase(pos, 1);
    // The dots count towards the width: at 29, a path of 40 bytes becomes "..." and its last 26. A
    // width of 3 or less leaves no room for any of the path, so it is not cut.
    if (static_cast<int>(path.size()) > width && width > 3)
        path = "..." + path.substr(path.size() - static_cast<std::size_t>(width - 3));
    return Cp437Text(std::move(path));
}

Cp437Text formatFileInfo(std::string_view path, const FileEntry& entry) {
    const std::time_t t = static_cast<std::time_t>(entry.modified);
    std::tm local{};
    // A time that cannot be converted leaves all fields zero, which prints as day 0, "Jan", 1900.
    if (!localtime_r(&t, &local)) local = std::tm{};
    const int month = local.tm_mon + 1;
    // Converted before printing, since "Mär" takes four bytes in UTF-8 and would upset the
    // three-column field.
    const Cp437Text monthName = dosText(month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month)] : "");
    const Cp437Text shown = toCp437(path, LineEnds::Glyphs);
    std::vector<char> buffer(shown.size() + 128);
    if (entry.directory) {
        const Cp437Text fitted = fitPath(shown, kDirectoryPathWidth);
        std::snprintf(buffer.data(),
                      buffer.size(),
                      " %-29s %-11s %2d. %3s %4d  %2d:%02d",
                      fitted.bytes().c_str(),
                      "Verzeichnis",
                      local.tm_mday,
                      monthName.bytes().c_str(),
                      local.tm_year + 1900,
                      local.tm_hour,
                      local.tm_min);
    } else {
        const Cp437Text fitted = fitPath(shown, kFilePathWidth);
        // The size field is a minimum width: a size of eight or more digits is printed whole and
        // pushes the date to the right.
        std::snprintf(buffer.data(),
                      buffer.size(),
                      " %-34s %-7llu %2d. %3s %4d %2d:%02d",
                      fitted.bytes().c_str(),
                      static_cast<unsigned long long>(entry.size),
                      local.tm_mday,
                      monthName.bytes().c_str(),
                      local.tm_year + 1900,
                      local.tm_hour,
                      local.tm_min);
    }
    return Cp437Text(std::string(buffer.data()));
}

}  // namespace snibox::dialogs
