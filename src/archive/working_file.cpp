#include "archive/working_file.h"

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

std::uint32_t WorkingFile::append(const std::uint8_t* data, std::size_t length) {
    if (!file_) {
        // Created empty by the first text after opening (a stale file of that name, left by
        // a run that was killed, is replaced, never followed as a link); read and written
        // from then on.
        deleteIfExists(path_);
        { BinaryFile create(path_, BinaryFile::Mode::CreateExclusive); create.close(); }
        file_.emplace(path_, BinaryFile::Mode::ReadWrite);
        length_ = 0;
    }
    if (length_ + length > UINT32_MAX) throw IoError(path_, IoProblem::TooLarge);
    const auto offset = static_cast<std::uint32_t>(length_);
    file_->writeAt(length_, data, length);
    length_ += length;
    return offset;
}

std::size_t WorkingFile::read(std::uint32_t offset, std::uint8_t* data, std::size_t length) const {
    if (!file_) throw IoError(path_, IoProblem::NotOpen);
    return file_->readAt(offset, data, length);
}

void WorkingFile::close() {
    if (file_) {
        file_->close();
        file_.reset();
    }
}

void WorkingFile::remove() {
    file_.reset();
    deleteIfExists(path_);
}

}  // namespace snibox
