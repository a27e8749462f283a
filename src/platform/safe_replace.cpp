#include "platform/safe_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

void syncDirectoryOf(const std::string& path) {
    const std::string directory = splitPath(path).directory;
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A fresh temporary name beside the target, created exclusively.
std::string createTemporary(const std::string& target) {
    for (int attempt = 0;; ++attempt) {
        const std::string name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST || attempt > 100) throw IoError::fromErrno(target);
    }
}

}  // namespace

SafeReplace::SafeReplace(std::string target) : target_(std::move(target)), temporary_(createTemporary(target_)) {
    try {
        file_ = BinaryFile(temporary_, BinaryFile::Mode::CreateTruncate);
    } catch (...) {
        ::unlink(temporary_.c_str());
        throw;
    }
}

SafeReplace::~SafeReplace() {
    if (done_) return;
    file_ = BinaryFile();
    ::unlink(temporary_.c_str());
}

void SafeReplace::finish() {
    file_.sync();
    file_.close();
}

void SafeReplace::commit(const std::string& backupPath) {
    finish();
    if (!backupPath.empty() && fileExists(target_)) {
        deleteIfExists(backupPath);
        if (::link(target_.c_str(), backupPath.c_str()) != 0) throw IoError::fromErrno(backupPath);
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) throw IoError::fromErrno(target_);
    done_ = true;
    syncDirectoryOf(target_);
}

void SafeReplace::commitNew() {
    finish();
    // A hard link fails when the name exists, so the target is never overwritten.
    if (::link(temporary_.c_str(), target_.c_str()) != 0) throw IoError::fromErrno(target_);
    ::unlink(temporary_.c_str());
    done_ = true;
    syncDirectoryOf(target_);
}

void replaceFile(const std::string& target, std::string_view bytes, const std::string& backupPath) {
    SafeReplace replace(target);
    replace.write(bytes);
    replace.commit(backupPath);
}

}  // namespace snibox
