/*
 * Filters a directory listing by kind, pattern and first character, drops the target, and sorts
 * the bare names before the directory is put back in front of them.
 */
#include "search/archive_list.h"

#include <algorithm>

#include "platform/directory_listing.h"
#include "platform/file_helpers.h"
#include "platform/wildcard.h"

namespace snibox {

std::vector<std::string> archivesToScan(const std::string& directory, const std::string& excludedPath) {
    const std::string prefix = addBackslash(directory.empty() ? std::string(".") : directory);
    // Stays empty when there is no target, which switches off the comparison in the loop.
    const std::string excluded = excludedPath.empty() ? std::string() : absolutePath(excludedPath);
    std::vector<std::string> names;
    for (const DirectoryItem& item : listDirectory(prefix).items) {
        if (item.kind == EntryKind::Directory || !matchesWildcard("*.SWG", item.name)) continue;
        // front() needs a non-empty name, which the wildcard match above ensures.
        if (item.name.front() == '!') continue;
        if (!excluded.empty() && absolutePath(prefix + item.name) == excluded) continue;
        names.push_back(item.name);
    }
    std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned char
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(prefix + name);
    return paths;
}

}  // namespace snibox
