#include "platform/safe_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.h"

namespace snibox {

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the target that nothing else uses: created with O_EXCL.
std::string createTemporary(const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = target + ".~" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) throw IoError::fromErrno(target);
    }
    throw IoError(target, "no free temporary name");
}

}  // namespace

SafeReplace::SafeReplace(std::string target) : target_(std::move(target)) {
    temporary_ = createTemporary(target_);
    try {
        file_ = BinaryFile(temporary_, BinaryFile::Mode::CreateTruncate);
    } catch (...) {
        ::unlink(temporary_.c_str());
        throw;
    }
}

SafeReplace::~SafeReplace() {
    if (!committed_) ::unlink(temporary_.c_str());
}

void SafeReplace::finish() {
    file_.sync();
    file_.close();
}

void SafeReplace::syncDirectory() const {
    const int fd = ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void SafeReplace::commit(const std::string& backupPath) {
    finish();
    if (!backupPath.empty() && ::access(target_.c_str(), F_OK) == 0) {
        ::unlink(backupPath.c_str());
        if (::link(target_.c_str(), backupPath.c_str()) != 0) throw IoError::fromErrno(backupPath);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw IoError::fromErrno(target_);
    committed_ = true;
    syncDirectory();
}

void SafeReplace::commitNew() {
    finish();
    // link() refuses an existing name, so a file that appeared meanwhile is kept.
    if (::link(temporary_.c_str(), target_.c_str()) != 0) throw IoError::fromErrno(target_);
    ::unlink(temporary_.c_str());
    committed_ = true;
    syncDirectory();
}

void replaceFile(const std::string& target, std::string_view bytes, const std::string& backupPath) {
    SafeReplace replace(target);
    replace.write(bytes);
    replace.commit(backupPath);
}

}  // namespace snibox
