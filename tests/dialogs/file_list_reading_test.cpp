// Reading a directory into the file dialog's items.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>

#include "dialog_test_support.h"
#include "dialogs/file_entry.h"
#include "support/unprivileged.h"

using namespace snibox::dialogs;
using namespace snibox::testing;
using ::testing::ElementsAre;

namespace {

// Checks which entries readFileList returns for real directories, in what order, and what remains
// when reading fails or reaches the limit. Most tests fill a temporary directory, read it with a
// wildcard and compare the display texts, in which directories end in "/". Single fields are
// checked where the text does not show them, such as the size or the exact bytes of a name.
std::vector<std::string> texts(const FileListing& listing) {
    std::vector<std::string> out;
    for (const FileEntry& e : listing.entries) out.push_back(e.displayText().bytes());
    return out;
}

TEST(FileListReading, MatchingFilesThenDirectoriesThenParentHiddenLeftOut) {
    TempDir dir;
    makeFile(dir, "zeta.pas");
    makeFile(dir, "Alpha.PAS");
    makeFile(dir, "beta.pas");
    makeFile(dir, "readme.txt");
    makeFile(dir, ".hidden.pas");
    makeDir(dir, "Werkzeuge");
    makeDir(dir, "archiv");
    makeDir(dir, ".git");
    makeDir(dir, "x.pas");  // a directory is listed as a directory, whatever its name

    const FileListing listing = readFileList(dirPath(dir), "*.pas");
    EXPECT_TRUE(listing.readable);
    EXPECT_FALSE(listing.truncated);
    EXPECT_THAT(texts(listing),
                ElementsAre("Alpha.PAS", "beta.pas", "zeta.pas", "archiv/", "Werkzeuge/", "x.pas/", "../"));
    // Index 1 is beta.pas, created with makeFile's default of 10 bytes.
    EXPECT_EQ(listing.entries[1].size, 10u);
}

TEST(FileListReading, RootHasNoParentEntry) {
    // No file should match, so whatever the machine's root holds, only directories may remain.
    const FileListing listing = readFileList("/", "*.no-such-extension");
    ASSERT_TRUE(listing.readable);
    for (const FileEntry& e : listing.entries) {
        EXPECT_TRUE(e.directory) << e.name;
        EXPECT_NE(e.name, "..");
    }
}

TEST(FileListReading, OddNamesLinksAndLoopsDoNotDisturbTheList) {
    TempDir dir;
    makeFile(dir, "mit blank.pas");
    makeFile(dir, "semi;kolon.pas");
    makeFile(dir, std::string("bad\xFF\xFE.pas"));
    makeFile(dir, "Übung.pas");
    makeDir(dir, "real");
    // A link to a directory is listed as a directory under its own name.
    std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link-to-dir"));
    std::filesystem::create_symlink(dir.file("loop-b"), dir.file("loop-a"));
    std::filesystem::create_symlink(dir.file("loop-a"), dir.file("loop-b"));
    // Matches "*.pas" but leads nowhere, so it must be missing from the result.
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling.pas"));

    const FileListing listing = readFileList(dirPath(dir), "*.pas");
    EXPECT_THAT(texts(listing),
                ElementsAre("bad??.pas",
                            "mit blank.pas",
                            "semi;kolon.pas",
                            "\x9A"
                            "bung.pas",
                            "link-to-dir/",
                            "real/",
                            "../"));
    // The name itself is kept byte for byte.
    EXPECT_EQ(listing.entries[0].name, "bad\xFF\xFE.pas");
}

TEST(FileListReading, UnreadableDirectoryGivesOnlyTheParent) {
    TempDir dir;
    // The directory was never created. The parent entry is still returned, so a user can get out.
    const FileListing listing = readFileList(dirPath(dir) + "vanished/", "*");
    EXPECT_FALSE(listing.readable);
    EXPECT_THAT(texts(listing), ElementsAre("../"));
}

TEST(FileListReading, PermissionDeniedGivesOnlyTheParent) {
    TempDir dir;
    const std::string locked = makeDir(dir, "locked");
    makeFile(dir, "locked/a.pas");
    // File permissions do not stop root, so the reading runs as an unprivileged user, who must own
    // the directories to reach them.
    giveToUnprivileged(dir.path().string());
    giveToUnprivileged(locked);
    // Taken away only after the file inside exists, since creating it needs access.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // The outcome comes back as text and is compared outside the unprivileged call.
    const std::string answer = runUnprivileged([&] {
        // Unless the parent lists, a refusal would prove nothing.
        if (!readFileList(dirPath(dir), "*").readable) return std::string("cannot reach the directory");
        const FileListing listing = readFileList(locked + "/", "*.pas");
        std::string shown = listing.readable ? "readable:" : "unreadable:";
        for (const std::string& text : texts(listing)) shown += " " + text;
        return shown;
    });
    EXPECT_EQ(answer, "unreadable: ../");
}

TEST(FileListReading, LimitKeepsWhatWasReadAndSaysSo) {
    TempDir dir;
    for (int i = 0; i < 10; ++i) makeFile(dir, "f" + std::to_string(i) + ".pas");
    // Which four of the ten files are kept is not checked, only their number and the parent entry
    // at the end.
    const FileListing listing = readFileList(dirPath(dir), "*.pas", 4);
    EXPECT_TRUE(listing.truncated);
    EXPECT_EQ(listing.entries.size(), 5u);  // four items and ".."
    EXPECT_TRUE(listing.entries.back().isParent());
}

TEST(FileListReading, FiftyThousandFilesAreAllListed) {
    TempDir dir;
    for (int i = 0; i < 50000; ++i) {
        // Odd numbers get ".pas", which makes 25000 matches; with ".." that gives the 25001
        // entries below.
        const std::string path = dir.file("datei" + std::to_string(i) + (i % 2 ? ".pas" : ".txt"));
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        // Stops at the first file that cannot be created, so a full disk does not look like a
        // listing error.
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const FileListing listing = readFileList(dirPath(dir), "*.PAS");
    EXPECT_EQ(listing.entries.size(), 25001u);
    // The default limit must therefore lie above this number of files.
    EXPECT_FALSE(listing.truncated);
    // "." sorts before the digits, so "datei1.pas" comes ahead of "datei11.pas".
    EXPECT_EQ(listing.entries.front().name, "datei1.pas");
}

}  // namespace
