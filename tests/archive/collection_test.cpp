// The real SWAG collection: every archive opens, every entry expands to the text its
// CRC speaks of, and the plain packets equal their entries byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "archive/crc16.h"
#include "platform/file_helpers.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::readFileBytes;
using testing::sharedFixture;

std::vector<std::string> collectionArchives() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(sharedFixture("swag-collection")))
        if (entry.path().extension() == ".SWG") paths.push_back(entry.path().string());
    // directory_iterator promises no particular order; sorting lets the archives come in the same
    // order on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(Collection, EveryEntryOfEveryArchiveHasTheTextItsCrcNames) {
    const auto archives = collectionArchives();
    ASSERT_EQ(archives.size(), 60u);
    std::size_t entries = 0;
    for (const auto& path : archives) {
        ArchiveFixture f;
        ASSERT_TRUE(f.open(path)) << path;
        EXPECT_TRUE(f.messages.empty()) << path;
        for (const auto& record : f.state.entryIndex) {
            f.told(goToEntry(f.state, record.number));
            ASSERT_EQ(f.state.currentNumber, record.number);
            // Numbers count from 1 while currentIndex is a place in entryIndex, so the header is
            // fetched through the index once the jump is made.
            const EntryHeader& h = f.state.entryIndex[f.state.currentIndex].header;
            EXPECT_EQ(Crc16(f.buffers.text.data(), h.unpackedSize()), h.crc()) << path << " entry " << record.number;
            ++entries;
        }
        f.told(closeArchive(f.state));
        // told has collected what the jumps and the closing returned, so this one check covers the
        // whole walk through the archive.
        EXPECT_TRUE(f.messages.empty()) << path;
    }
    // The total catches an archive that opens without a message but with too few entries, which
    // the loop alone would pass over.
    EXPECT_EQ(entries, 4194u);
}

TEST(Collection, EveryArchiveIsItsOwnImageAndEndsWhereItsWalkEnds) {
    for (const auto& path : collectionArchives()) {
        const std::string bytes = readFileBytes(path);
        const ArchiveBytes image = readArchiveBytes(path);
        ASSERT_FALSE(image.error) << path;
        // Compared inside EXPECT_TRUE so that a failure prints the path and not two whole
        // archives.
        EXPECT_TRUE(std::string(image.bytes.begin(), image.bytes.end()) == bytes) << path;
        const ArchiveScan end = findArchiveEnd(BinaryFile(path, BinaryFile::Mode::Read));
        ASSERT_FALSE(end.error) << path;
        // The description is the last block of the file, so the walk over the entries has to stop
        // exactly kDescriptionSize bytes before the end.
        EXPECT_EQ(end.descriptionOffset, bytes.size() - kDescriptionSize) << path;
        EXPECT_EQ(image.entryCount, end.entryCount) << path;
        // The entries counted by walking must agree with the number the description itself states.
        EXPECT_EQ(end.entryCount, end.description.entryCount()) << path;
    }
}

TEST(Collection, PacketsEqualTheirEntriesByteForByte) {
    struct Case {
        const char* archive;
        std::uint16_t number;
        const char* packet;
    };
    for (const Case& c : {Case{"MOUSE.SWG", 5, "MOUSE/0005.PAS"},
                          Case{"SORTING.SWG", 1, "SORTING/0001.PAS"},
                          Case{"SOUND.SWG", 57, "SOUND/0057.PAS"},
                          Case{"FAQ.SWG", 2, "FAQ/0002.PAS"},
                          Case{"WIN-OS2.SWG", 11, "WIN-OS2/0011.PAS"}}) {
        ArchiveFixture f;
        // open takes a place counted from 0, the case holds a number counted from 1: number 5
        // opens place 4.
        ASSERT_TRUE(f.open(sharedFixture(std::string("swag-collection/") + c.archive), c.number - 1));
        const EntryHeader& h = f.state.entryIndex[f.state.currentIndex].header;
        const std::string text(reinterpret_cast<const char*>(f.buffers.text.data()), h.unpackedSize());
        EXPECT_EQ(text, readFileBytes(sharedFixture(std::string("swag-packets/") + c.packet))) << c.packet;
        // For "MOUSE/0005.PAS" find gives 5, so the pointer moves on by 6 to "0005.PAS", the name
        // the entry must show as its source.
        EXPECT_EQ(f.state.display.source, Cp437View(c.packet + std::string(c.packet).find('/') + 1));
    }
}

TEST(Collection, SavingWithoutChangesLeavesTheArchiveUntouched) {
    testing::TempDir dir(true);
    const std::string path = dir.file("MOUSE.SWG");
    std::filesystem::copy_file(sharedFixture("swag-collection/MOUSE.SWG"), path);
    const std::string before = readFileBytes(path);
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    // Saving with nothing changed still reports success, yet it must neither alter the bytes nor
    // leave a .bak behind.
    EXPECT_TRUE(saveArchive(f.state));
    f.told(closeArchive(f.state));
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_FALSE(fileExists(dir.file("MOUSE.bak")));
}

TEST(Collection, SavingWithOneEditReencodesOnlyThatEntry) {
    testing::TempDir dir(true);
    const std::string path = dir.file("TIMING.SWG");
    std::filesystem::copy_file(sharedFixture("swag-collection/TIMING.SWG"), path);
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    const std::size_t count = f.state.entryIndex.size();
    const std::string edited = "{ geändert }\r\n";
    std::copy(edited.begin(), edited.end(), f.buffers.text.begin());
    // Place 3 is the entry with number 4, which is read back below. No saveArchive follows:
    // closing writes the edit.
    f.told(storeEditedText(f.state, 3, static_cast<std::uint16_t>(edited.size())));
    f.told(closeArchive(f.state));

    ArchiveFixture g;
    ASSERT_TRUE(g.open(path));
    ASSERT_EQ(g.state.entryIndex.size(), count);
    for (const auto& r : g.state.entryIndex) {
        g.told(goToEntry(g.state, r.number));
        const EntryHeader& h = g.state.entryIndex[g.state.currentIndex].header;
        // The untouched entries are checked too: one whose packed bytes were damaged or shifted by
        // the rewrite would no longer match its CRC.
        EXPECT_EQ(Crc16(g.buffers.text.data(), h.unpackedSize()), h.crc()) << r.number;
    }
    g.told(goToEntry(g.state, std::uint16_t{4}));
    EXPECT_EQ(g.currentText(), edited);
}

}  // namespace
}  // namespace snibox
