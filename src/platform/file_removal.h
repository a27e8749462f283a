#pragma once
// Removing files by name pattern, done by the program itself (never through a shell).
#include <string>

namespace snibox {

// Removes every regular file in the directory whose name matches the wildcard (without
// regard to case), except the one named exactly keepName; returns how many were removed.
// Subdirectories and links to directories are left alone.
int removeMatchingFiles(const std::string& directory, const std::string& pattern, const std::string& keepName = {});
// True when at least one regular file in the directory matches the wildcard.
bool anyFileMatches(const std::string& directory, const std::string& pattern);

}  // namespace snibox
