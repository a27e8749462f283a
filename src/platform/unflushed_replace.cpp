#include "platform/unflushed_replace.h"

#include <cstdio>

#include "platform/binary_file.h"
#include "platform/io_error.h"

namespace snibox {

void replaceUnflushed(const std::string& targetPath, const std::string& temporaryPath, std::string_view head,
                      std::string_view body) {
    try {
        BinaryFile file(temporaryPath, BinaryFile::Mode::CreateExclusive);
        file.write(head.data(), head.size());
        file.write(body.data(), body.size());
        file.close();
        if (std::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) throw IoError::fromErrno(targetPath);
    } catch (...) {
        std::remove(temporaryPath.c_str());
        throw;
    }
}

}  // namespace snibox
