#include "search/archive_list.h"

#include <algorithm>

#include "platform/directory_listing.h"
#include "platform/file_helpers.h"
#include "platform/text_case.h"
#include "platform/wildcard.h"
#include "search/result_name.h"

namespace snibox {

namespace {
// "~.SWG" in any case: the archive list matches "*.SWG" in any case too, so a running or
// kept result never feeds a search under any spelling.
bool isRunningResultName(const std::string& name) { return toAsciiUpper(name) == kRunningResultName; }
}  // namespace

std::vector<std::string> archivesToScan(const std::string& directory, const std::string& excludedPath) {
    const std::string prefix = addBackslash(directory.empty() ? std::string(".") : directory);
    const std::string excluded = excludedPath.empty() ? std::string() : absolutePath(excludedPath);
    std::vector<std::string> names;
    for (const DirectoryItem& item : listDirectory(prefix).items) {
        if (item.kind == EntryKind::Directory || !matchesWildcard("*.SWG", item.name)) continue;
        if (item.name.front() == '!' || isRunningResultName(item.name)) continue;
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
