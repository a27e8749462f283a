#pragma once
// A file opened for one job, read and written as raw bytes. Every failure raises IoError
// with the file's name; the descriptor is closed when the object goes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace snibox {

class BinaryFile {
public:
    enum class Mode { Read, ReadWrite, CreateTruncate, Append };

    BinaryFile() = default;
    BinaryFile(const std::string& path, Mode mode);
    ~BinaryFile();
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Reads up to size bytes at offset; returns how many were read (fewer only at the end).
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    // Reads exactly size bytes at offset or raises IoError.
    void readExactlyAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    // Writes at the current end of what was written so far (files are written front to back).
    void write(const void* data, std::size_t size);
    // Writes at the given offset.
    void writeAt(std::uint64_t offset, const void* data, std::size_t size);
    std::uint64_t size() const;
    // Flushes the file's data to the disk.
    void sync();
    // Closes, reporting a failure of the close itself.
    void close();

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace snibox
