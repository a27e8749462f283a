// The backup where a second name for the old file cannot be made: a flushed copy with the
// old bytes and mode takes its place. Two real roads lead there: a backup on another file
// system (link() says EXDEV) and the system's protection of other users' files
// (fs.protected_hardlinks: EPERM for a set-user-id file of root).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::giveToUnprivileged;
using testing::readFileBytes;
using testing::runUnprivileged;
using testing::TempDir;
using testing::writeFileBytes;

struct stat statusOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// A writable directory on another file system than the temporary directory, if any.
std::string otherFileSystem(const TempDir& dir) {
    for (const char* candidate : {"/dev/shm", "/run/shm", "/run/user"}) {
        struct stat st {};
        if (::stat(candidate, &st) != 0 || st.st_dev == statusOf(dir.path()).st_dev) continue;
        if (::access(candidate, W_OK | X_OK) == 0) return candidate;
    }
    return {};
}

TEST(SafeReplaceBackup, OnAnotherFileSystemTheBackupIsAFlushedCopy) {
    TempDir dir;
    const std::string elsewhere = otherFileSystem(dir);
    if (elsewhere.empty()) GTEST_SKIP() << "no second writable file system";
    const std::string backup = elsewhere + "/snibox-backup-" + std::to_string(::getpid()) + ".bak";
    const std::string target = dir.file("A.SWG");
    const std::string old("alt\0\x1A\xFF", 6);
    writeFileBytes(target, old);
    ::chmod(target.c_str(), 0640);
    const ino_t oldInode = statusOf(target).st_ino;
    // link() really refuses here: this is the road of a file system without hard links.
    ASSERT_NE(::link(target.c_str(), backup.c_str()), 0);
    ASSERT_EQ(errno, EXDEV);

    SafeReplace out(target);
    out.write("neu");
    out.commit(backup);
    EXPECT_EQ(out.backupPath(), backup);
    EXPECT_EQ(readFileBytes(target), "neu");
    EXPECT_EQ(readFileBytes(backup), old);
    EXPECT_NE(statusOf(backup).st_ino, oldInode);
    EXPECT_EQ(statusOf(backup).st_mode & 07777, 0640u);
    EXPECT_EQ(statusOf(backup).st_nlink, 1u);

    // A second save replaces that copy; a link planted there is removed, not followed.
    writeFileBytes(dir.file("victim"), "bleibt");
    ::unlink(backup.c_str());
    std::filesystem::create_symlink(dir.file("victim"), backup);
    replaceFile(target, "neuer", backup);
    EXPECT_EQ(readFileBytes(backup), "neu");
    EXPECT_FALSE(std::filesystem::is_symlink(backup));
    EXPECT_EQ(readFileBytes(dir.file("victim")), "bleibt");
    ::unlink(backup.c_str());
}

// Reads the system's switch; true when links to files of others are protected.
bool hardLinksProtected() {
    std::ifstream in("/proc/sys/fs/protected_hardlinks");
    int value = 0;
    return in >> value && value == 1;
}

TEST(SafeReplaceBackup, WhereTheSystemRefusesTheLinkTheBackupIsACopyAndTheSaveGoesOn) {
    if (::geteuid() != 0 || !hardLinksProtected()) GTEST_SKIP() << "needs root and fs.protected_hardlinks";
    // Root's set-user-id file, writable for all, in a directory of the ordinary user.
    TempDir dir;
    const std::string target = dir.file("SUID.SWG");
    writeFileBytes(target, "alt");
    ::chmod(target.c_str(), 04666);
    giveToUnprivileged(dir.path());
    const std::string answer = runUnprivileged([&] {
        const std::string probe = dir.file("probe");
        if (::link(target.c_str(), probe.c_str()) == 0 || errno != EPERM) return std::string("the link was possible");
        SafeReplace out(target);
        out.write("neu");
        out.commit(dir.file("SUID.bak"));
        return std::string(out.ownerKept() ? "owner kept" : "owner not kept");
    });
    EXPECT_EQ(answer, "owner not kept");
    EXPECT_EQ(readFileBytes(target), "neu");
    EXPECT_EQ(readFileBytes(dir.file("SUID.bak")), "alt");
    const struct stat backup = statusOf(dir.file("SUID.bak"));
    EXPECT_EQ(backup.st_nlink, 1u);
    EXPECT_EQ(backup.st_uid, 65534u);
    // The set-user-id bit does not go over to a file of another owner.
    EXPECT_EQ(backup.st_mode & 07777, 0666u);
    EXPECT_EQ(statusOf(target).st_mode & 07777, 0666u);
}

TEST(SafeReplaceBackup, ABackupThatCannotBeMadeStopsTheCommitUnlessItIsOnlyWished) {
    TempDir dir;
    const std::string target = dir.file("A.pas");
    writeFileBytes(target, "alt");
    std::filesystem::create_directories(dir.file("A.BAK/voll"));  // cannot be removed
    {
        SafeReplace out(target);
        out.write("neu");
        EXPECT_THROW(out.commit(dir.file("A.BAK")), IoError);
        EXPECT_FALSE(out.committed());
    }
    EXPECT_EQ(readFileBytes(target), "alt");
    EXPECT_FALSE(std::filesystem::exists(dir.file("A.pas.$$$")));

    SafeReplace out(target);
    out.write("neu");
    out.commit(dir.file("A.BAK"), BackupRule::IfPossible);
    EXPECT_TRUE(out.committed());
    EXPECT_EQ(readFileBytes(target), "neu");
    EXPECT_TRUE(out.backupPath().empty());
    ASSERT_EQ(out.warnings().size(), 1u);
    EXPECT_EQ(out.warnings()[0].kind, ReplaceWarning::Kind::BackupNotKept);
    EXPECT_EQ(out.warnings()[0].reason.fileName(), dir.file("A.BAK"));
    EXPECT_TRUE(out.ownerKept());
}

}  // namespace
}  // namespace snibox
