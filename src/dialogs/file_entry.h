#pragma once
// One item of the file dialog's list, and the reading of a directory into those items:
// the files that match the wildcard, then the subdirectories, each group in ascending
// order of names, and ".." last unless the directory is the root. Names beginning with
// "." (hidden entries) are left out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage437.h"

namespace snibox::dialogs {

struct FileEntry {
    bool directory = false;
    std::int64_t modified = 0;  // seconds since 1970, UTC
    std::uint64_t size = 0;
    std::string name;  // as the system gives it (no length limit)

    bool isParent() const { return directory && name == ".."; }
    // The list's text: directories end in "/".
    Cp437Text displayText() const;
};

struct FileListing {
    std::vector<FileEntry> entries;
    bool readable = false;   // false: the directory could not be read (only ".." is listed)
    bool truncated = false;  // more entries than the limit: the list keeps what was read
};

// The most items a list holds; more give "Zu viele Dateien.".
inline constexpr std::size_t kMaxFileEntries = 100000;

// directory: an absolute path ending in "/"; wildcard: a name pattern such as "*.pas".
FileListing readFileList(const std::string& directory, const std::string& wildcard,
                         std::size_t limit = kMaxFileEntries);
// The same with a test of the file names in place of a wildcard.
using NameMatch = std::function<bool(std::string_view name)>;
FileListing readFileList(const std::string& directory, const NameMatch& match, std::size_t limit = kMaxFileEntries);

// The order of the list: files before directories, each ascending by name without regard
// to ASCII case (then by bytes), ".." after everything.
bool fileEntryLess(const FileEntry& a, const FileEntry& b);

}  // namespace snibox::dialogs
