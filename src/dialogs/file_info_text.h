#pragma once
// The file dialog's information line: path, "Verzeichnis" or the size, and the date with
// a German month abbreviation, in one row of code page 437.
#include <array>
#include <string>
#include <string_view>

#include "dialogs/file_entry.h"
#include "platform/codepage437.h"

namespace snibox::dialogs {

// Indexed by month 1..12 (index 0 unused), UTF-8.
inline constexpr std::array<std::string_view, 13> kMonthNames = {
    "", "Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// The path field is this wide for a directory and for a file; a longer path keeps its
// end (where the name is) behind "...".
inline constexpr int kDirectoryPathWidth = 29;
inline constexpr int kFilePathWidth = 34;

// path: UTF-8 (or any bytes) as the system gives it; the entry's time is shown in local
// time.
Cp437Text formatFileInfo(std::string_view path, const FileEntry& entry);

// The path cut for a field of the given width.
Cp437Text fitPath(Cp437View path, int width);

}  // namespace snibox::dialogs
