#pragma once
// Whether the user may change a file, asked before the program sets out to replace it.
#include <string>

namespace snibox {

// Throws IoError (with the system's reason) when the user may not write the file.
void requireWritePermission(const std::string& path);

}  // namespace snibox
