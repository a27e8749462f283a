#include "platform/private_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>

#include "platform/io_error.h"

namespace snibox {

std::string temporaryDirectoryRoot() {
    const char* root = std::getenv("TMPDIR");
    std::string path = root && *root ? root : "/tmp";
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

PrivateDirectory::PrivateDirectory(std::string_view prefix) {
    const std::string root = temporaryDirectoryRoot();
    std::string pattern = root + "/" + std::string(prefix) + "XXXXXX";
    // mkdtemp makes the directory with mode 0700, whatever the umask.
    if (!::mkdtemp(pattern.data())) throw IoError::fromErrno(root);
    path_ = std::move(pattern);
}

PrivateDirectory::~PrivateDirectory() {
    // remove_all takes links themselves, never what they point to.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace snibox
