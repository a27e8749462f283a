#pragma once
// A file that only grows: each append goes to its end and is flushed to the disk before
// the call returns. The owner holds a lock on it, so that another run can tell a file in
// use from one a killed run left behind.
//
// Not written through SafeReplace, as the working file is not: a journal must take each
// change at the cost of one small write and one flush, whatever it already holds, and a
// rewrite of the whole file per change would cost its size and a rename. What a crash can
// leave is a torn last append, which the reader recognises (length and CRC) and leaves out.
#include <cstddef>
#include <cstdint>
#include <string>

namespace snibox {

class AppendOnlyFile {
public:
    enum class Mode { CreateExclusive, OpenExisting };

    // Opens (or makes, failing when the name exists) and locks the file; throws IoError,
    // also when another process holds the lock.
    AppendOnlyFile(const std::string& path, Mode mode);
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    const std::string& path() const { return path_; }
    std::uint64_t size() const { return size_; }
    // Appends the bytes and flushes the file's data (fdatasync).
    void append(const void* data, std::size_t length);
    // Cuts the file to length (a torn end), flushed.
    void truncate(std::uint64_t length);

private:
    int fd_ = -1;
    std::string path_;
    std::uint64_t size_ = 0;
};

// True when some process holds the lock of the file at path (a file that cannot be
// opened counts as not locked).
bool fileLockedByOther(const std::string& path);

// Renames a file within its directory; throws IoError.
void renameFile(const std::string& from, const std::string& to);

}  // namespace snibox
