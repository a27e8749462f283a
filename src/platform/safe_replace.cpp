#include "platform/safe_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/io_error.h"

namespace snibox {

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A stale file of the temporary name goes first, so that the new one can be made
// exclusively and a link of that name never redirects the writing elsewhere.
void removeStale(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoError::fromErrno(path);
}

// A copy of from under the new name to, flushed before it counts.
void copyFile(const std::string& from, const std::string& to) {
    BinaryFile source(from, BinaryFile::Mode::Read);
    BinaryFile copy(to, BinaryFile::Mode::CreateExclusive);
    try {
        std::vector<char> buffer(1 << 16);
        for (std::uint64_t offset = 0;;) {
            const std::size_t n = source.readAt(offset, buffer.data(), buffer.size());
            if (n == 0) break;
            copy.write(buffer.data(), n);
            offset += n;
        }
        copy.sync();
        copy.close();
    } catch (const IoError&) {
        copy = BinaryFile();
        ::unlink(to.c_str());
        throw;
    }
}

bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EXDEV;
}

}  // namespace

void syncDirectory(const std::string& directory) {
    const std::string name = directory.empty() ? "." : directory;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw IoError::fromErrno(name);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // File systems that cannot flush a directory say so with EINVAL; nothing is lost there.
    if (result != 0 && error != EINVAL) throw IoError(name, error);
}

SafeReplace::SafeReplace(std::string targetPath) : SafeReplace(targetPath, targetPath + ".$$$") {}

SafeReplace::SafeReplace(std::string targetPath, std::string temporaryPath)
    : target_(std::move(targetPath)), temporary_(std::move(temporaryPath)) {
    removeStale(temporary_);
    file_ = BinaryFile(temporary_, BinaryFile::Mode::CreateExclusive);
    temporaryExists_ = true;
    // The new file keeps the permissions of the one it replaces.
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(temporary_.c_str(), st.st_mode & 07777);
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
    if (committed_) throw IoError(target_, IoProblem::NotOpen);
    try {
        file_.sync();
        file_.close();
    } catch (const IoError&) {
        discardTemporary();
        throw;
    }
}

void SafeReplace::keepBackup(const std::string& backupPath) {
    struct stat st;
    if (::stat(target_.c_str(), &st) != 0) {
        if (errno == ENOENT) return;  // nothing to keep
        throw IoError::fromErrno(target_);
    }
    if (::unlink(backupPath.c_str()) != 0 && errno != ENOENT) throw IoError::fromErrno(backupPath);
    // The old file gets a second name; where links are not possible a flushed copy takes
    // their place, so that the target's name is never without a file.
    if (::link(target_.c_str(), backupPath.c_str()) == 0) return;
    if (!linksUnsupported(errno)) throw IoError::fromErrno(backupPath);
    copyFile(target_, backupPath);
}

void SafeReplace::commit(const std::string& backupPath) {
    putInPlace([&] {
        if (!backupPath.empty()) keepBackup(backupPath);
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw IoError::fromErrno(target_);
    });
}

void SafeReplace::putInPlace(const std::function<void()>& giveName) {
    finishWriting();
    try {
        giveName();
    } catch (const IoError&) {
        discardTemporary();
        throw;
    }
    committed_ = true;
    temporaryExists_ = false;
    syncDirectory(directoryOf(target_));
}

void SafeReplace::takeNameIfFree() {
    if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw IoError::fromErrno(target_);
    // File systems without the exclusive rename: a second name, made only when free,
    // then the temporary name removed.
    if (::link(temporary_.c_str(), target_.c_str()) != 0) throw IoError::fromErrno(target_);
    ::unlink(temporary_.c_str());
}

void SafeReplace::commitNew() {
    putInPlace([&] { takeNameIfFree(); });
}

void replaceFile(const std::string& targetPath, std::string_view bytes, const std::string& backupPath) {
    SafeReplace output(targetPath);
    output.write(bytes);
    output.commit(backupPath);
}

}  // namespace snibox
