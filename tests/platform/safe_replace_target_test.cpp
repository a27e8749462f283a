// What the user had stays when a file is replaced: a file the user may not write is
// refused, owner, group and mode go over to the new file, a symbolic link stays a link
// and the file it names gets the new content, other hard links are told before, and
// names planted where the program writes are never followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/rescue_file.h"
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

std::string linkText(const std::string& path) { return std::filesystem::read_symlink(path).string(); }

// The names in a directory, sorted, as one text.
std::string namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

TEST(SafeReplaceTarget, AFileTheUserMayNotWriteIsRefusedWithItsReasonAndStaysAsItWas) {
    // Root may write anything: the part runs as an ordinary user in a directory it owns,
    // where a rename over the read-only file would work.
    const std::string answer = runUnprivileged([] {
        TempDir dir;
        std::filesystem::create_directory(dir.file("real"));
        writeFileBytes(dir.file("real/RO.SWG"), "nur lesen");
        ::chmod(dir.file("real/RO.SWG").c_str(), 0444);
        std::filesystem::create_symlink("real/RO.SWG", dir.file("LINK.SWG"));
        std::string text;
        for (const std::string name : {"real/RO.SWG", "LINK.SWG"}) {
            try {
                SafeReplace out(dir.file(name));
                out.write("neu");
                out.commit(dir.file(name) + ".bak");
                text += name + ": replaced; ";
            } catch (const IoError& e) {
                text += name + ": " + (e.fileName() == dir.file(name) ? "" : e.fileName() + " ") +
                        std::to_string(e.errorNumber()) + " " + e.systemText() + "; ";
            }
        }
        return text + readFileBytes(dir.file("real/RO.SWG")) + " | " + namesIn(dir.path()) + " | " +
               namesIn(dir.file("real"));
    });
    const std::string refused = std::to_string(EACCES) + " Keine Berechtigung; ";
    EXPECT_EQ(answer, "real/RO.SWG: " + refused + "LINK.SWG: " + refused + "nur lesen | LINK.SWG real | RO.SWG");
}

TEST(SafeReplaceTarget, OwnerGroupAndModeOfTheOldFileGoOverToTheNewOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    TempDir dir;
    const std::string target = dir.file("FREMD.SWG");
    writeFileBytes(target, "alt");
    giveToUnprivileged(target);
    ::chmod(target.c_str(), 0604);
    const struct stat before = statusOf(target);
    SafeReplace out(target);
    out.write("neu");
    out.commit(dir.file("FREMD.bak"));
    EXPECT_TRUE(out.ownerKept());
    EXPECT_TRUE(out.warnings().empty());
    const struct stat after = statusOf(target);
    EXPECT_EQ(readFileBytes(target), "neu");
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(statusOf(dir.file("FREMD.bak")).st_ino, before.st_ino);
}

TEST(SafeReplaceTarget, AnOwnerThatCannotBeKeptIsReportedAndTheNewContentIsInPlaceAllTheSame) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    // Root's file, writable for all, in a directory of the ordinary user who saves it.
    TempDir dir;
    const std::string target = dir.file("ROOT.SWG");
    writeFileBytes(target, "alt");
    ::chmod(target.c_str(), 0666);
    giveToUnprivileged(dir.path());
    const std::string answer = runUnprivileged([&] {
        SafeReplace out(target);
        out.write("neu");
        out.commit();
        std::string text = out.ownerKept() ? "kept" : "not kept";
        for (const ReplaceWarning& w : out.warnings())
            text += std::string(w.kind == ReplaceWarning::Kind::OwnerNotKept ? ", owner " : ", backup ") +
                    std::to_string(w.reason.errorNumber()) + " " + (w.reason.fileName() == target ? "target" : "?");
        return text;
    });
    EXPECT_EQ(answer, "not kept, owner " + std::to_string(EPERM) + " target");
    EXPECT_EQ(readFileBytes(target), "neu");
    const struct stat after = statusOf(target);
    EXPECT_EQ(after.st_uid, 65534u);  // the user who wrote it
    EXPECT_EQ(after.st_mode & 07777, 0666u);
}

TEST(SafeReplaceTarget, ALinkStaysALinkAndTheFileItNamesIsReplacedWithItsBackupBesideIt) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("real"));
    std::filesystem::create_directories(dir.file("links"));
    writeFileBytes(dir.file("real/B.SWG"), "alt");
    const ino_t oldInode = statusOf(dir.file("real/B.SWG")).st_ino;
    // A chain of relative links, each read from its own directory.
    std::filesystem::create_symlink("../real/B.SWG", dir.file("links/A.SWG"));
    std::filesystem::create_symlink("links/A.SWG", dir.file("C.SWG"));

    // The names the archive's save gives: NAME.$$$ and NAME.bak beside the archive.
    {
        SafeReplace out(dir.file("C.SWG"), dir.file("C.$$$"));
        EXPECT_EQ(out.realTargetPath(), dir.file("links/../real/B.SWG"));
        EXPECT_EQ(out.temporaryPath(), dir.file("links/../real/B.$$$"));
        out.write("neu");
        out.commit(dir.file("C.bak"));
        EXPECT_EQ(out.backupPath(), dir.file("links/../real/B.bak"));
    }
    EXPECT_EQ(linkText(dir.file("C.SWG")), "links/A.SWG");
    EXPECT_EQ(linkText(dir.file("links/A.SWG")), "../real/B.SWG");
    EXPECT_EQ(readFileBytes(dir.file("real/B.SWG")), "neu");
    EXPECT_EQ(readFileBytes(dir.file("real/B.bak")), "alt");
    EXPECT_TRUE(S_ISREG(statusOf(dir.file("real/B.bak")).st_mode));
    EXPECT_EQ(statusOf(dir.file("real/B.bak")).st_ino, oldInode);
    EXPECT_EQ(namesIn(dir.path()), "C.SWG links real");
    EXPECT_EQ(namesIn(dir.file("links")), "A.SWG");
    EXPECT_EQ(namesIn(dir.file("real")), "B.SWG B.bak");

    // The default temporary name, an absolute link, and a link whose file does not exist
    // yet: the file is made where the link points.
    std::filesystem::create_symlink(dir.file("real/B.SWG"), dir.file("ABS.SWG"));
    replaceFile(dir.file("ABS.SWG"), "neuer", dir.file("ABS.SWG.bak"));
    EXPECT_EQ(readFileBytes(dir.file("real/B.SWG")), "neuer");
    EXPECT_EQ(readFileBytes(dir.file("real/B.SWG.bak")), "neu");
    std::filesystem::create_symlink("real/SPAETER.SWG", dir.file("S.SWG"));
    replaceFile(dir.file("S.SWG"), "erstmals");
    EXPECT_EQ(linkText(dir.file("S.SWG")), "real/SPAETER.SWG");
    EXPECT_EQ(readFileBytes(dir.file("real/SPAETER.SWG")), "erstmals");
    EXPECT_EQ(namesIn(dir.path()), "ABS.SWG C.SWG S.SWG links real");

    // A circle of links is refused as the system refuses it.
    std::filesystem::create_symlink("RING2", dir.file("RING1"));
    std::filesystem::create_symlink("RING1", dir.file("RING2"));
    try {
        replaceFile(dir.file("RING1"), "neu");
        FAIL() << "replaced a circle of links";
    } catch (const IoError& e) {
        EXPECT_EQ(e.errorNumber(), ELOOP);
    }
    EXPECT_EQ(linkText(dir.file("RING1")), "RING2");
}

TEST(SafeReplaceTarget, OtherHardLinksAreToldBeforeAndKeepTheOldFile) {
    TempDir dir;
    writeFileBytes(dir.file("A.SWG"), "alt");
    EXPECT_FALSE(hasOtherHardLinks(dir.file("A.SWG")));
    EXPECT_FALSE(hasOtherHardLinks(dir.file("missing")));
    ASSERT_EQ(::link(dir.file("A.SWG").c_str(), dir.file("ZWEIT.SWG").c_str()), 0);
    std::filesystem::create_symlink("A.SWG", dir.file("L.SWG"));
    EXPECT_TRUE(hasOtherHardLinks(dir.file("A.SWG")));
    EXPECT_TRUE(hasOtherHardLinks(dir.file("L.SWG")));  // the file the link names counts

    replaceFile(dir.file("A.SWG"), "neu");
    EXPECT_EQ(readFileBytes(dir.file("A.SWG")), "neu");
    EXPECT_EQ(readFileBytes(dir.file("ZWEIT.SWG")), "alt");
    EXPECT_FALSE(hasOtherHardLinks(dir.file("A.SWG")));
}

TEST(SafeReplaceTarget, LinksPlantedUnderTheNamesTheProgramMakesAreNeverFollowed) {
    TempDir dir;
    writeFileBytes(dir.file("victim"), "bleibt");
    writeFileBytes(dir.file("A.SWG"), "alt");
    // The backup name: the link itself goes, the file it named stays.
    std::filesystem::create_symlink(dir.file("victim"), dir.file("A.bak"));
    replaceFile(dir.file("A.SWG"), "neu", dir.file("A.bak"));
    EXPECT_EQ(readFileBytes(dir.file("A.bak")), "alt");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("A.bak")));

    // A new file's name taken by a link, whether it names a file or nothing yet.
    std::filesystem::create_symlink(dir.file("victim"), dir.file("N1.SWG"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("N2.SWG"));
    for (const std::string name : {"N1.SWG", "N2.SWG"}) {
        SafeReplace out(dir.file(name));
        out.write("neu");
        try {
            out.commitNew();
            ADD_FAILURE() << name << " was written through its link";
        } catch (const IoError& e) {
            EXPECT_EQ(e.errorNumber(), EEXIST) << name;
        }
    }
    // A rescue file passes over a name that a link has taken.
    const std::string rescued =
        writeRescueFile({dir.path().string()}, "N2", ".SWG", [](SafeReplace& out) { out.write("gerettet"); });
    EXPECT_EQ(rescued, dir.file("N2-2.SWG"));
    EXPECT_EQ(readFileBytes(dir.file("victim")), "bleibt");
    EXPECT_FALSE(fileExists(dir.file("nowhere")));
    EXPECT_EQ(namesIn(dir.path()), "A.SWG A.bak N1.SWG N2-2.SWG N2.SWG victim");
}

}  // namespace
}  // namespace snibox
