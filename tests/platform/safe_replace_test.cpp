// The one way files are replaced: the old content stays until the new one is complete,
// the backup is the old file itself, and a failure leaves nothing behind.
#include "platform/safe_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/rescue_file.h"
#include "platform/system_error_text.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// Two names on one file system with the same inode number are the same file, which tells a kept
// original from a copy with equal bytes. stat() follows links, so a link gives the number of the
// file it names.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

TEST(SafeReplace, NewContentInOneRenameAndTheOldFileKeptAsBackup) {
    TempDir dir;
    const std::string target = dir.file("A.SWG");
    writeFileBytes(target, "alt");
    ::chmod(target.c_str(), 0640);
    // Taken before the commit, because afterwards the target's name leads to a new file.
    const ino_t oldInode = inodeOf(target);
    // An older backup already holds the name, so the commit has to replace it.
    writeFileBytes(dir.file("A.bak"), "ganz alt");
    {
        SafeReplace out(target, dir.file("A.$$$"));
        out.write("neu");
        EXPECT_EQ(readFileBytes(target), "alt");  // untouched until commit
        out.commit(dir.file("A.bak"));
        EXPECT_TRUE(out.committed());
    }
    EXPECT_EQ(readFileBytes(target), "neu");
    EXPECT_EQ(readFileBytes(dir.file("A.bak")), "alt");
    EXPECT_EQ(inodeOf(dir.file("A.bak")), oldInode);  // the old file itself, not a copy
    EXPECT_FALSE(fileExists(dir.file("A.$$$")));
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the permissions stay

    replaceFile(dir.file("NEW"), "erstmals", dir.file("NEW.bak"));  // nothing to keep yet
    EXPECT_EQ(readFileBytes(dir.file("NEW")), "erstmals");
    EXPECT_FALSE(fileExists(dir.file("NEW.bak")));
}

TEST(SafeReplace, AStaleTemporaryFileOrLinkIsReplacedNotFollowed) {
    TempDir dir;
    writeFileBytes(dir.file("victim"), "keep me");
    // T.$$$ is the temporary name replaceFile() picks by itself for T. Opening it through the link
    // would overwrite the victim with "neu".
    std::filesystem::create_symlink(dir.file("victim"), dir.file("T.$$$"));
    replaceFile(dir.file("T"), "neu");
    EXPECT_EQ(readFileBytes(dir.file("victim")), "keep me");
    EXPECT_EQ(readFileBytes(dir.file("T")), "neu");
    writeFileBytes(dir.file("T.$$$"), "stale");
    replaceFile(dir.file("T"), "neuer");
    EXPECT_EQ(readFileBytes(dir.file("T")), "neuer");
}

TEST(SafeReplace, FailuresLeaveTheTargetAndNoTemporaryFile) {
    TempDir dir;
    // The rename cannot put a file over a directory.
    std::filesystem::create_directory(dir.file("D"));
    try {
        replaceFile(dir.file("D"), "neu");
        FAIL() << "replaced a directory";
    } catch (const IoError& e) {
        // The error names the file the caller asked for, not the temporary D.$$$.
        EXPECT_EQ(e.fileName(), dir.file("D"));
        EXPECT_EQ(e.errorNumber(), EISDIR);
    }
    EXPECT_TRUE(isDirectory(dir.file("D")));
    EXPECT_FALSE(fileExists(dir.file("D.$$$")));

    // A directory in the way of the temporary name: nothing can be written.
    writeFileBytes(dir.file("F"), "alt");
    // Unlike a stale file or link, a directory under the temporary name is not cleared away, so
    // the save fails before the target is touched.
    std::filesystem::create_directory(dir.file("F.$$$"));
    EXPECT_THROW(replaceFile(dir.file("F"), "neu"), IoError);
    EXPECT_EQ(readFileBytes(dir.file("F")), "alt");

    // Given up before commit: the temporary file goes, the target stays.
    writeFileBytes(dir.file("G"), "alt");
    {
        // No commit follows, so the destructor at the end of the block has to remove G.$$$.
        SafeReplace out(dir.file("G"));
        out.write("halb");
    }
    EXPECT_EQ(readFileBytes(dir.file("G")), "alt");
    EXPECT_FALSE(fileExists(dir.file("G.$$$")));

    EXPECT_THROW(replaceFile(dir.file("missing/X"), "neu"), IoError);
}

TEST(SafeReplace, InAReadOnlyDirectoryNothingChanges) {
    // Permission bits do not stop root: the part runs as an ordinary user.
    const std::string answer = testing::runUnprivileged([] {
        // Made inside the lambda so that the ordinary user owns the directory and may change its
        // mode. The file is written first, since mode 0555 then forbids new names.
        TempDir dir;
        writeFileBytes(dir.file("A"), "alt");
        ::chmod(dir.path().c_str(), 0555);
        // Stays 0 if the replacement goes through, which the comparison at the end would show.
        int error = 0;
        try {
            replaceFile(dir.file("A"), "neu", dir.file("A.bak"));
        } catch (const IoError& e) {
            error = e.errorNumber();
        }
        ::chmod(dir.path().c_str(), 0755);
        // The directory is writable again by now, as removing the files in it needs that. One text
        // carries the error number, the old content and any backup.
        return "error " + std::to_string(error) + ", " + readFileBytes(dir.file("A")) +
               (fileExists(dir.file("A.bak")) ? ", backup" : "");
    });
    EXPECT_EQ(answer, "error " + std::to_string(EACCES) + ", alt");
}

TEST(SafeReplace, CommitNewTakesOnlyAFreeName) {
    TempDir dir;
    writeFileBytes(dir.file("DA.SWG"), "schon da");
    {
        SafeReplace out(dir.file("DA.SWG"));
        out.write("neu");
        try {
            out.commitNew();
            FAIL() << "replaced an existing file";
        } catch (const IoError& e) {
            EXPECT_EQ(e.errorNumber(), EEXIST);
        }
        // A refused commitNew() leaves the object uncommitted, so its destructor still clears the
        // temporary file, as the check after the block shows.
        EXPECT_FALSE(out.committed());
    }
    EXPECT_EQ(readFileBytes(dir.file("DA.SWG")), "schon da");
    EXPECT_FALSE(fileExists(dir.file("DA.SWG.$$$")));
    SafeReplace fresh(dir.file("NEU.SWG"));
    fresh.write("neu");
    fresh.commitNew();
    EXPECT_EQ(readFileBytes(dir.file("NEU.SWG")), "neu");
    // fresh is still alive here, so commitNew() itself must have done away with the temporary
    // name.
    EXPECT_FALSE(fileExists(dir.file("NEU.SWG.$$$")));
}

TEST(RescueFile, FirstFreeNameInTheFirstDirectoryThatTakesIt) {
    TempDir dir;
    // The callback only writes content; writeRescueFile() does the commit.
    const auto write = [](SafeReplace& out) { out.write("Text"); };
    writeFileBytes(dir.file("R.txt"), "schon da");
    // The missing directory is passed over. In the next one R.txt is taken, so the name gets a
    // number, starting at 2.
    EXPECT_EQ(writeRescueFile({dir.file("missing"), dir.path().string()}, "R", ".txt", write), dir.file("R-2.txt"));
    EXPECT_EQ(readFileBytes(dir.file("R-2.txt")), "Text");
    EXPECT_EQ(readFileBytes(dir.file("R.txt")), "schon da");
    // With no directory left to try, the result is an empty name, not an exception.
    EXPECT_EQ(writeRescueFile({dir.file("missing")}, "R", ".txt", write), "");
}

TEST(SystemErrorText, CommonReasonsInGermanTheRestAsTheSystemSaysIt) {
    struct Case {
        int error;
        const char* text;
    };
    // Different error numbers may share one text: EACCES and EPERM read the same, and so do ENOSPC
    // and EDQUOT.
    for (const Case& c : {Case{EACCES, "Keine Berechtigung"},
                          Case{EPERM, "Keine Berechtigung"},
                          Case{ENOENT, "Nicht gefunden"},
                          Case{ENOSPC, "Datenträger voll"},
                          Case{EDQUOT, "Datenträger voll"},
                          Case{EROFS, "Schreibgeschütztes Dateisystem"},
                          Case{EIO, "Ein-/Ausgabefehler"},
                          Case{EMFILE, "Zu viele offene Dateien"},
                          Case{ENAMETOOLONG, "Name zu lang"}})
        EXPECT_EQ(systemErrorText(c.error), c.text) << c.error;
    // EXDEV stands for the errors without a German text of their own. Its wording comes from the
    // system and can vary, so only its presence is checked.
    EXPECT_FALSE(systemErrorText(EXDEV).empty());
    const IoError e("/x/y", EACCES);
    EXPECT_EQ(e.systemText(), "Keine Berechtigung");
    // what() joins the file name and the system text with a colon and a blank.
    EXPECT_EQ(std::string(e.what()), "/x/y: Keine Berechtigung");
    // A problem found without a system error number, such as a file that ends too early, brings
    // its own text.
    EXPECT_EQ(IoError("/x/y", IoProblem::UnexpectedEnd).systemText(), "Unerwartetes Dateiende");
}

}  // namespace
}  // namespace snibox
