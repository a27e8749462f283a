#pragma once
// Where the search for the command-line compiler starts and which files it offers.
#include <string>
#include <string_view>

namespace snibox {

// The search's wildcard and what it stands for here: the DOS compilers were TPC.EXE and
// BPC.EXE; on this system they and Free Pascal's fpc come with or without ".exe".
inline constexpr std::string_view kCompilerWildcard = "?pc.exe";
bool isCompilerFileName(std::string_view name);

// The directory part of the compiler's path (which names a file); the current directory
// when the path is empty or its directory no longer exists. No trailing "/" except "/".
std::string compilerSearchDirectory(const std::string& compilerPath, const std::string& currentDirectory);

}  // namespace snibox
