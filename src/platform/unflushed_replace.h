#pragma once
// Replacing a file that can always be made again (the search's cache) without waiting for
// the disk: the new content goes into a temporary file of the caller's name (made
// exclusively, so that two writers never share one), which one rename then puts in place.
// Readers see either the old file or the whole new one. Nothing is flushed: after a crash
// the file may be cut or empty, which its reader must detect (the cache's checksum does)
// and which costs only the time to make it again. Everything else the program writes goes
// through SafeReplace (safe_replace.h).
#include <string>
#include <string_view>

namespace snibox {

// Throws IoError; on failure the temporary file is gone and the target as it was.
void replaceUnflushed(const std::string& targetPath, const std::string& temporaryPath, std::string_view head,
                      std::string_view body);

}  // namespace snibox
