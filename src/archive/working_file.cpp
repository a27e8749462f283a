#include "archive/working_file.h"

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

std::uint32_t WorkingFile::append(const std::uint8_t* data, std::size_t length) {
    if (!file_) {
        // Created empty by the first text after opening; read and written from then on.
        { BinaryFile create(path_, BinaryFile::Mode::CreateTruncate); create.close(); }
        file_.emplace(path_, BinaryFile::Mode::ReadWrite);
        length_ = 0;
    }
    if (length_ + length > UINT32_MAX) throw IoError(path_, "Arbeitsdatei zu groß");
    const auto offset = static_cast<std::uint32_t>(length_);
    file_->writeAt(length_, data, length);
    length_ += length;
    return offset;
}

std::size_t WorkingFile::read(std::uint32_t offset, std::uint8_t* data, std::size_t length) const {
    if (!file_) throw IoError(path_, "Arbeitsdatei ist nicht geöffnet");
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
