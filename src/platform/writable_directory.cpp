/*
 * Asks for write and search permission together, since creating a file takes both.
 */
#include "platform/writable_directory.h"

#include <unistd.h>

#include "platform/file_helpers.h"

namespace snibox {

bool isWritableDirectory(const std::string& path) {
    return isDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace snibox
