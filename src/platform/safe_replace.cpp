#include "platform/safe_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

SafeReplace::SafeReplace(std::string targetPath) : target_(std::move(targetPath)), temporary_(target_ + ".$$$") {
    ::unlink(temporary_.c_str());
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw IoError::fromErrno(temporary_);
    ::close(fd);
    temporaryExists_ = true;
    try {
        file_ = BinaryFile(temporary_, BinaryFile::Mode::ReadWrite);
    } catch (const IoError&) {
        discardTemporary();
        throw;
    }
}

SafeReplace::~SafeReplace() {
    if (!committed_) discardTemporary();
}

void SafeReplace::discardTemporary() {
    file_ = BinaryFile();
    if (temporaryExists_) ::unlink(temporary_.c_str());
    temporaryExists_ = false;
}

void SafeReplace::finishWriting() {
    try {
        file_.sync();
        file_.close();
    } catch (const IoError&) {
        discardTemporary();
        throw;
    }
}

void SafeReplace::commit(const std::string& backupPath) {
    finishWriting();
    if (!backupPath.empty() && fileExists(target_)) {
        ::unlink(backupPath.c_str());
        if (::link(target_.c_str(), backupPath.c_str()) != 0) {
            const IoError error = IoError::fromErrno(backupPath);
            discardTemporary();
            throw error;
        }
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const IoError error = IoError::fromErrno(target_);
        discardTemporary();
        throw error;
    }
    temporaryExists_ = false;
    committed_ = true;
    syncDirectory(splitPath(target_).directory);
}

void SafeReplace::commitNew() {
    finishWriting();
    // A second name made with link() fails when the name is taken: no window between a
    // look-up and the rename.
    if (::link(temporary_.c_str(), target_.c_str()) != 0) {
        const IoError error = IoError::fromErrno(target_);
        discardTemporary();
        throw error;
    }
    committed_ = true;
    discardTemporary();
    syncDirectory(splitPath(target_).directory);
}

void replaceFile(const std::string& targetPath, std::string_view bytes, const std::string& backupPath) {
    SafeReplace out(targetPath);
    out.write(bytes);
    out.commit(backupPath);
}

void syncDirectory(const std::string& directory) {
    const std::string name = directory.empty() ? "." : directory;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw IoError::fromErrno(name);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) {
        errno = error;
        throw IoError::fromErrno(name);
    }
}

}  // namespace snibox
