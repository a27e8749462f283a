#pragma once
// Whether this user may create files in a directory (false for one that does not exist).
#include <string>

namespace snibox {

bool isWritableDirectory(const std::string& path);

}  // namespace snibox
