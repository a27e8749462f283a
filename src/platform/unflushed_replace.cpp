#include "platform/unflushed_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/io_error.h"

namespace snibox {

namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the target that no other writer picks, so that writers at once never
// share a file.
std::string temporaryNameFor(const std::string& target) {
    std::random_device random;
    const std::uint64_t value = (std::uint64_t{random()} << 32) ^ random();
    char digits[17];
    for (int i = 0; i < 16; ++i) digits[i] = "0123456789abcdef"[(value >> (4 * (15 - i))) & 15];
    digits[16] = '\0';
    return target + "." + digits + ".tmp";
}

}  // namespace

UnflushedReplacement::UnflushedReplacement(std::string targetPath) : target_(std::move(targetPath)) {
    // A file without a name first: making it does not hold the directory locked, so that
    // writers of many cache files at once do not queue at their directory, and one link
    // gives it its name at the end. Where the file system cannot, a named temporary file.
    // The name is given through /proc, without which an unnamed file could not get one.
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(directoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) return;
    }
    temporary_ = temporaryNameFor(target_);
    fd_ = ::open(temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0) throw IoError::fromErrno(temporary_);
    named_ = true;
}

UnflushedReplacement::~UnflushedReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (named_ && !committed_) std::remove(temporary_.c_str());
}

void UnflushedReplacement::reserve(std::uint64_t size) noexcept {
    // Where fallocate is not supported the writes find the room as they go.
    if (size > 0) static_cast<void>(::fallocate(fd_, 0, 0, static_cast<off_t>(size)));
}

void UnflushedReplacement::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    std::size_t done = 0;
    const auto* bytes = static_cast<const char*>(data);
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::fromErrno(named_ ? temporary_ : target_);
        }
        done += static_cast<std::size_t>(n);
    }
}

void UnflushedReplacement::commit() {
    if (!named_) {
        // The file gets the target's name when there is none yet; else the temporary name,
        // which the rename below puts in place of the old file.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            committed_ = true;
            closeFile();
            return;
        }
        if (errno != EEXIST) throw IoError::fromErrno(target_);
        temporary_ = temporaryNameFor(target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) != 0)
            throw IoError::fromErrno(temporary_);
        named_ = true;
    }
    closeFile();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        IoError failure = IoError::fromErrno(target_);
        std::remove(temporary_.c_str());
        committed_ = true;  // nothing left to remove
        throw failure;
    }
    committed_ = true;
}

void UnflushedReplacement::closeFile() {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) throw IoError::fromErrno(target_);
}

}  // namespace snibox
