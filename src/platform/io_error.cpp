#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace snibox {

IoError::IoError(std::string fileName, std::string systemText)
    : std::runtime_error(fileName + ": " + systemText),
      fileName_(std::move(fileName)),
      systemText_(std::move(systemText)) {}

IoError IoError::fromErrno(const std::string& fileName) {
    return IoError(fileName, std::strerror(errno));
}

}  // namespace snibox
