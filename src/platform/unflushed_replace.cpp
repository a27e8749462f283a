#include "platform/unflushed_replace.h"

#include <cstdio>
#include <utility>

#include "platform/io_error.h"

namespace snibox {

UnflushedReplacement::UnflushedReplacement(std::string targetPath, std::string temporaryPath)
    : target_(std::move(targetPath)),
      temporary_(std::move(temporaryPath)),
      file_(temporary_, BinaryFile::Mode::CreateExclusive) {}

UnflushedReplacement::~UnflushedReplacement() {
    if (committed_) return;
    try {
        file_.close();
    } catch (...) {
    }
    std::remove(temporary_.c_str());
}

void UnflushedReplacement::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    file_.writeAt(offset, data, size);
}

void UnflushedReplacement::commit() {
    file_.close();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        IoError failure = IoError::fromErrno(target_);
        std::remove(temporary_.c_str());
        committed_ = true;  // nothing left to remove
        throw failure;
    }
    committed_ = true;
}

}  // namespace snibox
