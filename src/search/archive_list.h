#pragma once
// The archives an all-archives search scans: the files "*.SWG" of a directory (any
// case), without result archives ("!" names) and without the search's own target, in
// ascending byte-wise name order.
#include <string>
#include <vector>

namespace snibox {

// Full paths (directory + name). excludedPath names the target; it is compared as an
// absolute path. An unreadable directory gives an empty list.
std::vector<std::string> archivesToScan(const std::string& directory, const std::string& excludedPath);

}  // namespace snibox
