/*
 * Asks access() beforehand and turns a refusal's errno into the IoError thrown.
 */
#include "platform/write_permission.h"

#include <unistd.h>

#include "platform/io_error.h"

namespace snibox {

void requireWritePermission(const std::string& path) {
    if (::access(path.c_str(), W_OK) != 0) throw IoError::fromErrno(path);
}

}  // namespace snibox
