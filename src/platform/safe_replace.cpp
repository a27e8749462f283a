#include "platform/safe_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_helpers.h"

namespace snibox {

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path up to and with its last "/"; empty for a bare name.
std::string directoryPrefixOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string leafOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// How many bytes at the end of the name are its ending (the last "." and what follows).
std::size_t endingLength(const std::string& path) {
    const std::string leaf = leafOf(path);
    const auto dot = leaf.rfind('.');
    return dot == std::string::npos || dot == 0 ? 0 : leaf.size() - dot;
}

// A stale file of the temporary name goes first, so that the new one can be made
// exclusively and a link of that name never redirects the writing elsewhere.
void removeStale(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoError::fromErrno(path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Gives the new file the owner and group of the old one. Only root may give a file away;
// an ordinary user keeps at least the group where it is one of the user's groups. The
// set-user and set-group bits stay only with the owner they were meant for.
std::optional<int> keepOwner(int fd, const struct stat& old, const struct stat& made, mode_t& mode) {
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return std::nullopt;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return std::nullopt;
    const int error = errno;
    if (made.st_gid != old.st_gid) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    return error;
}

// A new file made under path and opened for writing; never through a link planted under
// that name (O_EXCL, O_NOFOLLOW). With old, it gets that file's owner, group and mode;
// the error number comes back when the owner could not be kept.
BinaryFile createExclusive(const std::string& path, const struct stat* old, std::optional<int>* ownerError) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const Descriptor made(::open(path.c_str(), flags, old ? 0600 : 0666));
    if (made.get() < 0) throw IoError::fromErrno(path);
    BinaryFile file;
    struct stat st;
    try {
        if (::fstat(made.get(), &st) != 0) throw IoError::fromErrno(path);
        // The file is opened once more by name for the reading and writing of BinaryFile;
        // a mask that took the owner's own rights away must not stop that.
        if ((st.st_mode & 0600) != 0600 && ::fchmod(made.get(), (st.st_mode & 07777) | 0600) != 0)
            throw IoError::fromErrno(path);
        file = BinaryFile(path, BinaryFile::Mode::ReadWrite);
    } catch (const IoError&) {
        ::unlink(path.c_str());
        throw;
    }
    // Still the file made here? Otherwise someone swapped the name; what it names now is
    // not ours to remove.
    const FileIdentity opened = file.identity();
    if (opened.device != static_cast<std::uint64_t>(st.st_dev) || opened.inode != static_cast<std::uint64_t>(st.st_ino))
        throw IoError(path, EEXIST);
    try {
        mode_t mode = old ? (old->st_mode & 07777) : (st.st_mode & 07777);
        if (old) {
            const auto error = keepOwner(made.get(), *old, st, mode);
            if (ownerError) *ownerError = error;
        }
        if (::fchmod(made.get(), mode) != 0) throw IoError::fromErrno(path);
    } catch (const IoError&) {
        file = BinaryFile();
        ::unlink(path.c_str());
        throw;
    }
    return file;
}

// A copy of from under the new name to, with from's owner, group and mode where possible,
// flushed before it counts.
void copyFile(const std::string& from, const std::string& to, const struct stat& old) {
    BinaryFile source(from, BinaryFile::Mode::Read);
    BinaryFile copy = createExclusive(to, &old, nullptr);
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

// The errors of link() that mean "no second names here" rather than a fault: file
// systems without hard links, names on another file system, too many names already, or
// links the system protects.
bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EXDEV;
}

// Keeps the old file under the backup name: a second name where possible, else a copy.
void makeBackup(const std::string& target, const std::string& backup, const struct stat& old) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) throw IoError::fromErrno(backup);
    if (::link(target.c_str(), backup.c_str()) == 0) return;
    if (!linksUnsupported(errno)) throw IoError::fromErrno(backup);
    copyFile(target, backup, old);
}

// Refuses what opening the target for writing would refuse, before anything is written;
// a rename would otherwise put a new file over one the user may only read. Gives the
// status of an existing regular file; target is the name as the caller gave it.
std::optional<struct stat> writableOldFile(const std::string& real, const std::string& target) {
    struct stat old;
    if (::stat(real.c_str(), &old) != 0) return std::nullopt;
    if (S_ISDIR(old.st_mode)) throw IoError(target, EISDIR);
    if (::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) throw IoError::fromErrno(target);
    if (!S_ISREG(old.st_mode)) return std::nullopt;
    return old;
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

bool hasOtherHardLinks(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

SafeReplace::SafeReplace(std::string targetPath) : target_(std::move(targetPath)) {
    real_ = followLinks(target_);
    temporary_ = fitNameToDirectory(real_ + ".$$$", 4);
    makeTemporary();
}

SafeReplace::SafeReplace(std::string targetPath, const std::string& temporaryPath) : target_(std::move(targetPath)) {
    real_ = followLinks(target_);
    temporary_ = besideRealFile(temporaryPath);
    temporary_ = fitNameToDirectory(temporary_, endingLength(temporary_));
    makeTemporary();
}

// The temporary file, with the old file's owner, group and mode.
void SafeReplace::makeTemporary() {
    const std::optional<struct stat> old = writableOldFile(real_, target_);
    removeStale(temporary_);
    std::optional<int> ownerError;
    file_ = createExclusive(temporary_, old ? &*old : nullptr, &ownerError);
    temporaryExists_ = true;
    if (ownerError) warnings_.push_back({ReplaceWarning::Kind::OwnerNotKept, IoError(target_, *ownerError)});
}

// Names the caller made beside a link, from the link's name, are made beside the real file
// from its name: "A.$$$" for the link "A.SWG" to "../B.SWG" becomes "../B.$$$".
std::string SafeReplace::besideRealFile(const std::string& name) const {
    if (real_ == target_ || directoryOf(name) != directoryOf(target_)) return name;
    const std::string leaf = leafOf(name);
    const std::string linkLeaf = leafOf(target_);
    const std::string realLeaf = leafOf(real_);
    const std::string linkStem = splitPath(linkLeaf).name;
    std::string moved = leaf;
    if (leaf.starts_with(linkLeaf))
        moved = realLeaf + leaf.substr(linkLeaf.size());
    else if (!linkStem.empty() && leaf.starts_with(linkStem))
        moved = splitPath(realLeaf).name + leaf.substr(linkStem.size());
    return directoryPrefixOf(real_) + moved;
}

bool SafeReplace::ownerKept() const {
    return std::none_of(warnings_.begin(), warnings_.end(), [](const ReplaceWarning& w) {
        return w.kind == ReplaceWarning::Kind::OwnerNotKept;
    });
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
    struct stat old;
    if (::stat(real_.c_str(), &old) != 0) {
        if (errno == ENOENT) return;  // nothing to keep
        throw IoError::fromErrno(target_);
    }
    const std::string backup = fitNameToDirectory(besideRealFile(backupPath), endingLength(backupPath));
    // A backup of the file's own name would take the name away from the only copy.
    if (absolutePath(backup) == absolutePath(real_)) return;
    // The old file gets a second name; where links are not possible a flushed copy takes
    // their place, so that the target's name is never without a file.
    makeBackup(real_, backup, old);
    if (directoryOf(backup) != directoryOf(real_)) syncDirectory(directoryOf(backup));
    backup_ = backup;
}

void SafeReplace::commit(const std::string& backupPath, BackupRule rule) {
    putInPlace([&] {
        if (!backupPath.empty()) {
            try {
                keepBackup(backupPath);
            } catch (const IoError& e) {
                if (rule == BackupRule::Required) throw;
                warnings_.push_back({ReplaceWarning::Kind::BackupNotKept, e});
            }
        }
        if (::rename(temporary_.c_str(), real_.c_str()) != 0) throw IoError::fromErrno(target_);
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
    syncDirectory(directoryOf(real_));
}

void SafeReplace::takeNameIfFree() {
    // A link under the name is a file of that name, whatever it names.
    if (real_ != target_) throw IoError(target_, EEXIST);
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
