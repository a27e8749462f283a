#pragma once
// The one exception type for input/output failures: which file, and the system's own text.
#include <stdexcept>
#include <string>

namespace snibox {

class IoError : public std::runtime_error {
public:
    IoError(std::string fileName, std::string systemText);
    // Builds the error from errno as it stands right after the failing call.
    static IoError fromErrno(const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    const std::string& systemText() const { return systemText_; }

private:
    std::string fileName_;
    std::string systemText_;
};

}  // namespace snibox
