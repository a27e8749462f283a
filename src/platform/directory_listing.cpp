/*
 * Reads directories, single paths and the mount table into plain values. Failures come back as a
 * flag with a text, an empty result or false, not as exceptions of its own. Directory entries and
 * single paths go through the same conversion from stat data, and both follow links, so a link to
 * a directory is listed as a directory.
 */
#include "platform/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace snibox {

namespace {

DirectoryItem itemFromStat(std::string name, const struct stat& st) {
    DirectoryItem item;
    item.name = std::move(name);
    if (S_ISREG(st.st_mode))
        item.kind = EntryKind::File;
    else if (S_ISDIR(st.st_mode))
        item.kind = EntryKind::Directory;
    else
        item.kind = EntryKind::Other;
    item.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    item.modified = static_cast<std::int64_t>(st.st_mtime);
    return item;
}

// Undoes the mount table's octal escapes: \040 is 0 * 64 + 4 * 8 + 0 = 32, a space. The first
// digit stops at 3 so that the value fits a byte. A backslash without three such digits is copied
// as it is.
std::string decodeOctalEscapes(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

DirectoryRead listDirectory(const std::string& directory) {
    DirectoryRead result;
    // An empty name means the current directory; O_DIRECTORY makes anything that is not a
    // directory fail here.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        result.errorText = std::strerror(errno);
        return result;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        // Taken before the close, which could change errno. The descriptor is still ours after
        // this failure; after a success closedir closes it.
        result.errorText = std::strerror(errno);
        ::close(fd);
        return result;
    }
    result.ok = true;
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat st;
        // Looks the name up relative to the open directory, so no path is joined and a rename of
        // the directory meanwhile does no harm.
        if (::fstatat(fd, name, &st, 0) == 0) {
            result.items.push_back(itemFromStat(name, st));
        } else {
            DirectoryItem item;
            item.name = name;  // a link to nowhere, a loop, or an entry that just vanished
            result.items.push_back(std::move(item));
        }
    }
    ::closedir(dir);
    return result;
}

// The item's name is the whole path as given, not just its last part.
std::optional<DirectoryItem> statPath(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return itemFromStat(path, st);
}

// An existing directory counts as a failure too. The error text is optional and left untouched on
// success.
bool makeDirectory(const std::string& path, std::string* errorText) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    if (errorText) *errorText = std::strerror(errno);
    return false;
}

bool changeDirectory(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

// A HOME that is unset or empty falls back to the user database; the result is empty when that has
// nothing either.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// Fields are split at blanks before the escapes are decoded, as a decoded name may hold blanks
// itself: "/dev/sdb1 /media/my\040disk vfat rw" gives the mount point "/media/my disk". Lines with
// fewer than three fields are skipped, and the last line needs no line end.
std::vector<MountEntry> parseMountTable(std::string_view text) {
    std::vector<MountEntry> result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::istringstream line{std::string(text.substr(start, end - start))};
        std::string device, mountPoint, type;
        if (line >> device >> mountPoint >> type)
            result.push_back({decodeOctalEscapes(device), decodeOctalEscapes(mountPoint), type});
        start = end + 1;
    }
    return result;
}

std::vector<MountEntry> readMountTable() {
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    // Files in /proc report no useful size, so the stream is copied until it ends.
    text << in.rdbuf();
    return parseMountTable(text.str());
}

}  // namespace snibox
