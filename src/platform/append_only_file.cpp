/*
 * Keeps one locked descriptor and its own count of the file's length, which decides where the next
 * append goes. The constructor takes the lock before it reads the length, so that no other holder
 * of the lock can change it in between. The lock lasts until the descriptor is closed.
 */
#include "platform/append_only_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.h"

namespace snibox {

AppendOnlyFile::AppendOnlyFile(const std::string& path, Mode mode) : path_(path) {
    const int flags = O_CLOEXEC | O_WRONLY | O_NOFOLLOW | (mode == Mode::CreateExclusive ? O_CREAT | O_EXCL : 0);
    fd_ = ::open(path.c_str(), flags, 0600);
    if (fd_ < 0) throw IoError::fromErrno(path);
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // The error is taken before close, which may change errno. The destructor does not run for
        // a constructor that throws, so the descriptor is closed here.
        const IoError error = IoError::fromErrno(path);
        ::close(fd_);
        fd_ = -1;
        throw error;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        const IoError error = IoError::fromErrno(path);
        ::close(fd_);
        fd_ = -1;
        throw error;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

AppendOnlyFile::~AppendOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

void AppendOnlyFile::append(const void* data, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < length) {
        // pwrite may write fewer bytes than asked: after 60 of 100 the next round writes 40 at
        // size_ + 60.
        const ssize_t n = ::pwrite(fd_, bytes + done, length - done, static_cast<off_t>(size_ + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::fromErrno(path_);
        }
        done += static_cast<std::size_t>(n);
    }
    // Counted only once all bytes are written: after a failed write the next append starts at the
    // old end again, over the partial one.
    size_ += length;
    if (::fdatasync(fd_) != 0) throw IoError::fromErrno(path_);
}

void AppendOnlyFile::truncate(std::uint64_t length) {
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0 || ::fdatasync(fd_) != 0) throw IoError::fromErrno(path_);
    size_ = length;
}

bool fileLockedByOther(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // Only EWOULDBLOCK means a held lock; other errors count as not locked. A lock gained by this
    // test goes with the close.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

void renameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throw IoError::fromErrno(from);
}

}  // namespace snibox
