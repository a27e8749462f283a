/*
 * Asks the system about files directly and handles paths as plain strings, keeping nothing between
 * calls. Several functions cut a path at its last "/" and treat the directory and the last
 * component apart. Failed system calls come back as false, nullopt or a fallback value;
 * followLinks throws IoError when the links do not end, and fitNameToDirectory when the limit from
 * longestNameIn leaves no room for the mark from nameMark.
 */
#include "platform/file_helpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/io_error.h"
#include "platform/text_case.h"

namespace snibox {

bool fileExists(const std::string& name) {
    if (name.empty()) return false;
    struct stat st;
    // lstat looks at the entry itself, so a link that leads nowhere still counts as existing.
    return ::lstat(name.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return ::access(path.c_str(), X_OK) == 0;
}

std::string addBackslash(std::string_view path) {
    std::string result(path);
    if (!result.empty() && result.back() != '/') result.push_back('/');
    return result;
}

bool deleteIfExists(const std::string& name) {
    if (!fileExists(name)) return true;
    return ::unlink(name.c_str()) == 0;
}

std::optional<std::string> findIgnoringCase(const std::string& path) {
    if (fileExists(path)) return path;
    const auto slash = path.rfind('/');
    // For "save/Game.dat" this opens "save/" and compares "Game.dat". A bare name is looked up in
    // "." but keeps an empty prefix, so the result comes back bare too.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    DIR* dir = ::opendir(directory.empty() ? "/" : directory.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(dir)) {
        // Where several names differ only in case, the first one readdir delivers wins, and that
        // order is not sorted.
        if (equalsIgnoringAsciiCase(entry->d_name, leaf)) {
            found = prefix + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::optional<std::uint64_t> freeDiskSpace(const std::string& directory) {
    struct statvfs fs;
    if (::statvfs(directory.c_str(), &fs) != 0) return std::nullopt;
    // The count is in units of f_frsize and is widened before multiplying: 2000000 blocks of 4096
    // bytes are 8192000000, more than 32 bits hold.
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

std::string programDirectory() {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (n <= 0) return addBackslash(currentDirectory());
    // readlink writes no terminating zero, so the length has to come from n.
    std::string exe(buffer.data(), static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string currentDirectory() {
    std::vector<char> buffer(PATH_MAX + 1);
    if (!::getcwd(buffer.data(), buffer.size())) return ".";
    return buffer.data();
}

PathParts splitPath(std::string_view path) {
    PathParts parts;
    const auto slash = path.rfind('/');
    std::string_view leaf = path;
    if (slash != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, slash + 1));
        leaf = path.substr(slash + 1);
    }
    const auto dot = leaf.rfind('.');
    // Only the last dot of the last component counts, and not at its start: "a.tar.gz" gives
    // "a.tar" and ".gz", while ".profile" is all name.
    if (dot == std::string_view::npos || dot == 0) {
        parts.name = std::string(leaf);
    } else {
        parts.name = std::string(leaf.substr(0, dot));
        parts.extension = std::string(leaf.substr(dot));
    }
    return parts;
}

std::string absolutePath(std::string_view path) {
    const std::string full = (!path.empty() && path.front() == '/')
                                 ? std::string(path)
                                 : addBackslash(currentDirectory()) + std::string(path);
    // The pieces point into full, which must stay unchanged until the result is joined.
    std::vector<std::string_view> pieces;
    const std::string_view rest(full);
    std::size_t start = 0;
    while (start <= rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view piece = rest.substr(start, end - start);
        if (piece == "..") {
            // At the root there is nothing to drop: "/../a" becomes "/a".
            if (!pieces.empty()) pieces.pop_back();
        } else if (!piece.empty() && piece != ".") {
            pieces.push_back(piece);
        }
        start = end + 1;
    }
    // Built by appending only: g++ 12 warns (-Wrestrict, falsely) about assigning a literal
    // to a string whose buffer it cannot tell apart from the source.
    std::string result;
    result.reserve(full.size() + 1);
    for (const auto piece : pieces) {
        result += '/';
        result += piece;
    }
    // "/a/b/../c/" gives "/a/c/"; "/a/.." leaves no piece and gives "/".
    const bool endsInSlash = full.size() > 1 && full.back() == '/';
    if (pieces.empty() || endsInSlash) result += '/';
    return result;
}

std::string followLinks(const std::string& path) {
    // As many links in a row as the system itself follows before it gives up.
    constexpr int kMostLinks = 40;
    std::string current = path;
    // Up to 40 links are replaced; the extra round checks that the last target is no link itself.
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), PATH_MAX);
        if (n <= 0) return current;
        std::string target(buffer.data(), static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const auto slash = current.rfind('/');
            // "a/link" to "../b" becomes "a/../b". The ".." stays for the system to resolve,
            // because "a" may itself be a link.
            if (slash != std::string::npos) target.insert(0, current, 0, slash + 1);
        }
        current = std::move(target);
    }
    throw IoError(path, ELOOP);
}

std::size_t longestNameIn(const std::string& directory) {
    // pathconf gives -1 both for an error and for no fixed limit; either way NAME_MAX is used.
    const long longest = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

namespace {

bool continuesUtf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// FNV-1a: a short, stable mark for a name.
std::string nameMark(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    // Without the cast, bytes above 0x7F would be sign-extended where char is signed and change
    // the mark.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string mark = "~";
    // Leading zeros are kept, so the mark is nine bytes long for every name.
    for (int shift = 28; shift >= 0; shift -= 4) mark += kDigits[(hash >> shift) & 0xF];
    return mark;
}

}  // namespace

std::string fitNameToDirectory(const std::string& path, std::size_t keepEnding) {
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string_view whole(path);
    const std::string_view leaf = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const std::size_t longest = longestNameIn(directory);
    if (leaf.size() <= longest) return path;
    const std::string mark = nameMark(leaf);
    if (longest <= mark.size() + 1) throw IoError(path, ENAMETOOLONG);
    // At least one byte of the name's beginning stays before the mark.
    std::size_t ending = std::min({keepEnding, leaf.size(), longest - mark.size() - 1});
    // With a limit of 255, a 300-byte name and keepEnding 4, the ending starts at 296 and the
    // beginning gets 255 - 9 - 4 = 242 bytes. If the ending would start inside a UTF-8 character,
    // it moves forward past the rest of that character and so gets shorter.
    std::size_t endingStart = leaf.size() - ending;
    while (endingStart < leaf.size() && continuesUtf8(leaf[endingStart])) ++endingStart;
    ending = leaf.size() - endingStart;
    // A character is never cut in two: the beginning ends before a whole one.
    std::size_t beginning = longest - mark.size() - ending;
    while (beginning > 0 && continuesUtf8(leaf[beginning])) --beginning;
    std::string fitted = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    fitted.append(leaf.substr(0, beginning)).append(mark).append(leaf.substr(endingStart));
    return fitted;
}

}  // namespace snibox
