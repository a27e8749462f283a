/*
 * Picks the cache directory from the environment and makes it on demand, from the topmost missing
 * parent down. The empty path that stands for no known base is refused when it comes to making it.
 */
#include "platform/cache_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/directory_listing.h"
#include "platform/file_helpers.h"

namespace snibox {

std::string programCacheDirectory() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/snibox";
    const std::string home = homeDirectory();
    if (home.empty()) return {};
    return home + "/.cache/snibox";
}

bool makeCacheDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeCacheDirectory(path.substr(0, slash))) return false;
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    // Another process may have made the directory since the check above; that counts as success.
    return errno == EEXIST && isDirectory(path);
}

}  // namespace snibox
