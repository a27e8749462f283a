/*
 * One scan, matchingFiles, serves both the removal and the question whether anything matches. It
 * collects full paths and closes the directory before the first unlink, so nothing is deleted
 * while the directory is being read. A directory that cannot be opened looks like one without
 * matches.
 */
#include "platform/file_removal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/file_helpers.h"
#include "platform/wildcard.h"

namespace snibox {

namespace {

std::vector<std::string> matchingFiles(const std::string& directory, const std::string& pattern) {
    std::vector<std::string> found;
    const std::string dir = directory.empty() ? "." : directory;
    DIR* handle = ::opendir(dir.c_str());
    if (!handle) return found;
    while (dirent* entry = ::readdir(handle)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !matchesWildcard(pattern, name)) continue;
        const std::string path = addBackslash(dir) + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
            // A link is removed as a link, never followed.
            struct stat target;
            // A link that leads nowhere fails this stat and therefore stays in the list.
            if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) continue;
            found.push_back(path);
        }
    }
    ::closedir(handle);
    return found;
}

}  // namespace

int removeMatchingFiles(const std::string& directory, const std::string& pattern, const std::string& keepName) {
    int removed = 0;
    const std::string dir = directory.empty() ? "." : directory;
    // Built the same way as the paths in matchingFiles, because the two are compared as text. An
    // empty keepName leaves it empty, which equals no path.
    const std::string kept = keepName.empty() ? std::string() : addBackslash(dir) + keepName;
    for (const auto& path : matchingFiles(directory, pattern))
        if (path != kept && ::unlink(path.c_str()) == 0) ++removed;
    return removed;
}

bool anyFileMatches(const std::string& directory, const std::string& pattern) {
    return !matchingFiles(directory, pattern).empty();
}

}  // namespace snibox
