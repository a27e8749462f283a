#pragma once
// The archives an all-archives search scans: the names "*.SWG" of a directory (any
// case) that are no directories, without result archives ("!" names and "~.SWG") and
// without the search's own target, in ascending byte-wise name order. What is not a
// regular file stays in the list, so that the scan reports it (it is never opened).
#include <string>
#include <vector>

namespace snibox {

// Full paths (directory + name). excludedPath names the target; it is compared as an
// absolute path. An unreadable directory gives an empty list.
std::vector<std::string> archivesToScan(const std::string& directory, const std::string& excludedPath);

}  // namespace snibox
