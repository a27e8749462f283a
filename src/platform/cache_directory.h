#pragma once
// Where the program keeps what it can always make again (the search's cache): the
// directory "snibox" below $XDG_CACHE_HOME, or below ~/.cache when that is unset, empty or
// not an absolute path.
#include <string>

namespace snibox {

// The program's cache directory; empty when neither $XDG_CACHE_HOME nor a home is known.
std::string programCacheDirectory();

// Makes the directory and the missing ones above it (mode 0700 for what is made new);
// false when it does not exist afterwards.
bool makeCacheDirectory(const std::string& path);

}  // namespace snibox
