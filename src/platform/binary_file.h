#pragma once
// A file opened for one job, read and written as raw bytes. Every failure raises IoError
// with the file's name; the descriptor is closed when the object goes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace snibox {

// What tells one file from another, and a file from itself changed: device and inode,
// size and modification time.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a path names now; nullopt when no file has that name (other
// failures raise IoError).
std::optional<FileIdentity> fileIdentityAt(const std::string& path);

// Why a device, FIFO or socket is not read: only regular files are.
inline constexpr const char* kNotARegularFile = "Keine reguläre Datei";

class BinaryFile {
public:
    // Read opens regular files only: a directory, FIFO, device or socket raises IoError at
    // once, without waiting. CreateExclusive makes a new file and fails when the name
    // exists (also as a link).
    enum class Mode { Read, ReadWrite, CreateTruncate, CreateExclusive, Append };

    BinaryFile() = default;
    BinaryFile(const std::string& path, Mode mode);
    // A file that lives in memory only, open for reading and writing, gone with the object:
    // the fuzzers' inputs and outputs, which must not cost a file on disk each. path()
    // names it through /proc/self/fd, so that code that opens a file by name reaches the
    // same bytes.
    static BinaryFile inMemory(const std::string& name);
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
    FileIdentity identity() const;
    // Flushes the file's data to the disk.
    void sync();
    // Closes, reporting a failure of the close itself.
    void close();

private:
    void refuseAllButRegularFiles();

    int fd_ = -1;
    std::string path_;
};

}  // namespace snibox
