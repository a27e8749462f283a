#pragma once
// A new file for what could not be stored where it belongs: under a free name in the
// first directory that takes it. Never replaces an existing file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_replace.h"

namespace snibox {

// Tries stem + extension, then stem + "-2" + extension and so on, in each directory in
// turn; write fills the file. Returns the path written, or empty when no directory took
// it. IoError of a directory only makes it try the next. A name too long for the
// directory is shortened before its ending (the stem's last "-" word, the number and the
// extension stay).
std::string writeRescueFile(const std::vector<std::string>& directories, std::string_view stem,
                            std::string_view extension, const std::function<void(SafeReplace&)>& write);

}  // namespace snibox
