#include "settings/compiler_search.h"

#include "platform/file_helpers.h"
#include "platform/wildcard.h"

namespace snibox {

bool isCompilerFileName(std::string_view name) {
    return matchesWildcard("?pc", name) || matchesWildcard(kCompilerWildcard, name);
}

std::string compilerSearchDirectory(const std::string& compilerPath, const std::string& currentDirectory) {
    // A path that names a directory (the field after a cancelled search) is its own start.
    std::string directory = compilerPath;
    if (!isDirectory(directory)) {
        const auto slash = directory.rfind('/');
        directory = slash == std::string::npos ? std::string{} : directory.substr(0, slash == 0 ? 1 : slash);
    }
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    if (directory.empty() || !isDirectory(directory)) return currentDirectory;
    return directory;
}

}  // namespace snibox
