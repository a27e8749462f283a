#pragma once
// The working file: added and edited texts, uncompressed, one after the other, until
// the archive is saved. Created by the first text stored, deleted by closing.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/binary_file.h"

namespace snibox {

inline constexpr const char* kWorkingFileName = "~neu~.$$$";

class WorkingFile {
public:
    explicit WorkingFile(std::string path = kWorkingFileName) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    bool isOpen() const { return file_.has_value(); }

    // Appends the bytes at the end (creating the file empty first when it is not open);
    // returns where they start.
    std::uint32_t append(const std::uint8_t* data, std::size_t length);
    // Reads up to length bytes at offset; returns how many there were.
    std::size_t read(std::uint32_t offset, std::uint8_t* data, std::size_t length) const;
    void close();
    // Closes and deletes the file.
    void remove();

private:
    std::string path_;
    std::optional<BinaryFile> file_;
    std::uint64_t length_ = 0;
};

}  // namespace snibox
