/*
 * Wraps one POSIX descriptor and turns failing system calls into IoError with the path. The
 * constructor maps a mode to open flags and, for reading, then checks the opened descriptor
 * itself. readAt and writeAt carry their own offset, while write() goes on from the descriptor's
 * current one. Ownership moves with the object: fd_ is -1 once it is moved from or closed, which
 * keeps the destructor from closing a number that is no longer its own.
 */
#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/io_error.h"

namespace snibox {

namespace {
// The time is folded into one count of nanoseconds: 2 s and 5 ns become 2000000005.
FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
}  // namespace

// stat follows links, so this is the identity of the target, and a link to nowhere counts as no
// file.
std::optional<FileIdentity> fileIdentityAt(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw IoError::fromErrno(path);
    }
    return identityOf(st);
}

BinaryFile::BinaryFile(const std::string& path, Mode mode) : path_(path) {
    // Close-on-exec keeps the descriptor out of the programs started by fork and exec.
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read: flags |= O_RDONLY; break;
        case Mode::ReadWrite: flags |= O_RDWR; break;
        case Mode::CreateTruncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case Mode::CreateExclusive: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
        case Mode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    // Opening a FIFO for reading waits for a writer; without waiting, anything that is
    // not a regular file is refused below before a read could block.
    if (mode == Mode::Read) flags |= O_NONBLOCK;
    // The umask narrows 0666, which matters only when the call creates the file.
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) throw IoError::fromErrno(path);
    if (mode == Mode::Read) {
        // The destructor does not run for an object whose constructor throws, so the descriptor
        // has to be closed here.
        try {
            refuseAllButRegularFiles();
        } catch (const IoError&) {
            ::close(std::exchange(fd_, -1));
            throw;
        }
    }
}

// The path holds the descriptor's number, such as /proc/self/fd/5. It names these bytes only
// inside this process and only while the descriptor is open; a move keeps the number and so the
// path.
BinaryFile BinaryFile::inMemory(const std::string& name) {
    BinaryFile file;
    file.fd_ = ::memfd_create(name.c_str(), MFD_CLOEXEC);
    if (file.fd_ < 0) throw IoError::fromErrno(name);
    file.path_ = "/proc/self/fd/" + std::to_string(file.fd_);
    return file;
}

// Asks the open descriptor and not the path, so the file checked is the one read later, even if
// the name is given to another file meanwhile.
void BinaryFile::refuseAllButRegularFiles() {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw IoError::fromErrno(path_);
    if (S_ISDIR(st.st_mode)) throw IoError(path_, EISDIR);
    if (!S_ISREG(st.st_mode)) throw IoError(path_, std::string(kNotARegularFile));
    // Only the open needed O_NONBLOCK. The other status flags are read first and written back
    // unchanged.
    const int status = ::fcntl(fd_, F_GETFL);
    if (status < 0 || ::fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) != 0) throw IoError::fromErrno(path_);
}

BinaryFile::~BinaryFile() {
    if (fd_ >= 0) ::close(fd_);
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

// pread may deliver less than asked, so the loop goes on until size is reached or 0 marks the end.
// With 10 bytes in the file, offset 8 and size 4, the first call gives 2, the second 0, and the
// result is 2.
std::size_t BinaryFile::readAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    std::size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::fromErrno(path_);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// When this raises, the buffer may already hold the bytes before the end.
void BinaryFile::readExactlyAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    if (readAt(offset, buffer, size) != size) throw IoError(path_, IoProblem::UnexpectedEnd);
}

// A short write goes on after the bytes already taken. If a later round raises, the earlier part
// stays in the file.
void BinaryFile::write(const void* data, std::size_t size) {
    std::size_t done = 0;
    const auto* bytes = static_cast<const char*>(data);
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::fromErrno(path_);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Not for a file opened with Mode::Append: Linux appends there whatever offset pwrite is given.
void BinaryFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    std::size_t done = 0;
    const auto* bytes = static_cast<const char*>(data);
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::fromErrno(path_);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::uint64_t BinaryFile::size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw IoError::fromErrno(path_);
    return static_cast<std::uint64_t>(st.st_size);
}

FileIdentity BinaryFile::identity() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw IoError::fromErrno(path_);
    return identityOf(st);
}

void BinaryFile::sync() {
    if (::fsync(fd_) != 0) throw IoError::fromErrno(path_);
}

void BinaryFile::close() {
    if (fd_ < 0) return;
    // fd_ is cleared before the close, so a failing close is not repeated by the destructor, when
    // the number could already belong to another file.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) throw IoError::fromErrno(path_);
}

}  // namespace snibox
