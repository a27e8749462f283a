// Saving on the roads where it cannot simply replace the file: a failure keeps everything
// for the next try, a file changed from outside is refused, a vanished one written anew.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "archive/open_archive.h"
#include "platform/file_helpers.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::editEntry;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeArchive;
using testing::writeFileBytes;

const std::vector<std::string> kTexts = {"program Eins;\r\n", "program Zwei;\r\n", "program Drei;\r\n"};

// The texts of an archive file, opened afresh.
std::vector<std::string> textsIn(const std::string& path) {
    ArchiveFixture g;
    std::vector<std::string> texts;
    if (!g.open(path)) return texts;
    for (std::uint16_t n = 1; n <= g.state.entryIndex.size(); ++n) {
        g.told(goToEntry(g.state, n));
        texts.push_back(g.currentText());
    }
    g.told(closeArchive(g.state));
    return texts;
}

// An open archive of three entries whose first text and second flags were changed.
struct ChangedArchive {
    TempDir dir{true};
    std::string path = dir.file("A.SWG");
    std::string original;
    ArchiveFixture f;

    ChangedArchive() {
        writeArchive(path, kTexts);
        original = readFileBytes(path);
        EXPECT_TRUE(f.open(path));
        editEntry(f, 0, "program Neu;\r\n");
        f.state.changeEntryFlags(1, efExtracted, 0);
        f.state.markChanged();
    }
    std::vector<std::string> expected() const { return {"program Neu;\r\n", kTexts[1], kTexts[2]}; }
};

TEST(SaveArchive, AFailureKeepsTheIndexAndTheWorkingFileAndTheNextTrySucceeds) {
    ChangedArchive a;
    const std::vector<EntryRecord> indexBefore = a.f.state.entryIndex;
    const std::string workingBefore = readFileBytes(kWorkingFileName);
    // The output file cannot be made: a directory holds its name.
    ASSERT_EQ(::mkdir(a.dir.file("A.$$$").c_str(), 0755), 0);

    const SaveResult failed = closeArchive(a.f.state);
    EXPECT_EQ(failed.outcome, SaveOutcome::Failed);
    EXPECT_EQ(failed.file, a.dir.file("A.$$$"));
    EXPECT_FALSE(failed.reason.empty());
    EXPECT_EQ(failed.errorNumber, EEXIST);
    EXPECT_EQ(readFileBytes(a.path), a.original);
    EXPECT_FALSE(fileExists(a.dir.file("A.bak")));
    // Everything as it was: the index with its flags and sizes, the open files, the change.
    EXPECT_TRUE(a.f.state.archiveOpen);
    EXPECT_TRUE(a.f.state.archiveChanged);
    ASSERT_EQ(a.f.state.entryIndex.size(), indexBefore.size());
    for (std::size_t i = 0; i < indexBefore.size(); ++i)
        EXPECT_EQ(a.f.state.entryIndex[i].header.bytes, indexBefore[i].header.bytes) << i;
    EXPECT_EQ(readFileBytes(kWorkingFileName), workingBefore);
    a.f.told(goToEntry(a.f.state, std::uint16_t{1}));
    EXPECT_EQ(a.f.currentText(), "program Neu;\r\n");
    a.f.told(goToEntry(a.f.state, std::uint16_t{3}));
    EXPECT_EQ(a.f.currentText(), kTexts[2]);

    // The user makes room and saves again.
    std::filesystem::remove(a.dir.file("A.$$$"));
    const SaveResult saved = closeArchive(a.f.state);
    EXPECT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_FALSE(a.f.state.archiveOpen);
    EXPECT_FALSE(fileExists(kWorkingFileName));
    EXPECT_EQ(readFileBytes(a.dir.file("A.bak")), a.original);
    EXPECT_EQ(textsIn(a.path), a.expected());
}

TEST(SaveArchive, InAReadOnlyDirectorySaysNoPermissionAndKeepsEverything) {
    // Permission bits do not stop root: the part runs as an ordinary user.
    const std::string answer = testing::runUnprivileged([] {
        ChangedArchive a;
        ::chmod(a.dir.path().c_str(), 0555);
        const SaveResult failed = saveArchive(a.f.state);
        ::chmod(a.dir.path().c_str(), 0755);
        std::string seen = failed.outcome == SaveOutcome::Failed ? "failed" : "not failed";
        seen += failed.errorNumber == EACCES ? ", EACCES" : ", errno " + std::to_string(failed.errorNumber);
        seen += ", " + failed.reason;
        seen += a.f.state.archiveChanged ? ", changed" : ", unchanged";
        seen += readFileBytes(a.path) == a.original ? ", original" : ", overwritten";
        seen += saveArchive(a.f.state) ? ", saved" : ", not saved";
        seen += textsIn(a.path) == a.expected() ? ", new texts" : ", other texts";
        return seen;
    });
    EXPECT_EQ(answer, "failed, EACCES, Keine Berechtigung, changed, original, saved, new texts");
}

TEST(SaveArchive, AnArchiveOverwrittenInPlaceWithAnotherIsRefused) {
    ChangedArchive a;
    writeArchive(a.dir.file("OTHER.SWG"), {"fremd eins", "fremd zwei"}, "Fremd");
    const std::string foreign = readFileBytes(a.dir.file("OTHER.SWG"));
    // The same file (inode), other bytes: as "cp OTHER.SWG A.SWG" does it.
    {
        const int fd = ::open(a.path.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, foreign.data(), foreign.size()), static_cast<ssize_t>(foreign.size()));
        ::close(fd);
    }
    const SaveResult refused = saveArchive(a.f.state);
    EXPECT_EQ(refused.outcome, SaveOutcome::ChangedOutside);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.file, a.path);
    EXPECT_EQ(readFileBytes(a.path), foreign);
    EXPECT_FALSE(fileExists(a.dir.file("A.bak")));
    EXPECT_FALSE(fileExists(a.dir.file("A.$$$")));
    EXPECT_TRUE(a.f.state.archiveChanged);
    EXPECT_TRUE(fileExists(kWorkingFileName));
    // Another file moved in under the name is refused all the same.
    ChangedArchive b;
    writeArchive(b.dir.file("OTHER.SWG"), {"fremd"}, "Fremd");
    std::filesystem::rename(b.dir.file("OTHER.SWG"), b.path);
    EXPECT_EQ(saveArchive(b.f.state).outcome, SaveOutcome::ChangedOutside);
    EXPECT_EQ(textsIn(b.path), std::vector<std::string>{"fremd"});
}

TEST(SaveArchive, AnArchiveDeletedOrRenamedIsWrittenAnewWithoutBackup) {
    for (const bool renamed : {false, true}) {
        ChangedArchive a;
        if (renamed)
            std::filesystem::rename(a.path, a.dir.file("MOVED.SWG"));
        else
            std::filesystem::remove(a.path);
        const SaveResult saved = closeArchive(a.f.state);
        EXPECT_EQ(saved.outcome, SaveOutcome::SavedArchiveWasGone) << renamed;
        EXPECT_FALSE(fileExists(a.dir.file("A.bak")));
        // The open file still gave the unchanged entries.
        EXPECT_EQ(textsIn(a.path), a.expected());
        if (renamed) {
            EXPECT_EQ(readFileBytes(a.dir.file("MOVED.SWG")), a.original);
        }
    }
}

TEST(SaveArchive, RecoveryArchiveGoesToTheFirstDirectoryThatTakesItUnderAFreeName) {
    ChangedArchive a;
    const std::string elsewhere = a.dir.file("elsewhere");
    std::filesystem::create_directory(elsewhere);
    const std::string first = saveRecoveryArchive(a.f.state, {a.dir.file("missing"), elsewhere}).path;
    EXPECT_EQ(first, elsewhere + "/A-gerettet.SWG");
    const std::string second = saveRecoveryArchive(a.f.state, {elsewhere}).path;
    EXPECT_EQ(second, elsewhere + "/A-gerettet-2.SWG");
    EXPECT_EQ(textsIn(first), a.expected());
    EXPECT_EQ(textsIn(second), a.expected());
    // The open archive is not touched by it.
    EXPECT_TRUE(a.f.state.archiveChanged);
    EXPECT_EQ(readFileBytes(a.path), a.original);
    EXPECT_EQ(saveRecoveryArchive(a.f.state, {a.dir.file("missing")}).path, "");
}

}  // namespace
}  // namespace snibox
