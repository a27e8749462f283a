// Deleting and undeleting, copying entries into another archive, a new archive from an
// entry, the subject, and resetting storable flags.
#include "archive/archive_operations.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "archive/crc16.h"
#include "archive/entry_copy.h"
#include "archive/entry_deletion.h"
#include "archive/new_archive.h"
#include "platform/binary_file.h"
#include "platform/io_error.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeArchive;
using testing::writeFileBytes;

// The text ends with the byte 0x1a, and the tests expect currentText() to stop right before it,
// hence the many substr(0, kPascal.size() - 1).
const std::string kPascal =
    "program Test;\r\nbegin\r\n  WriteLn('Hallo, Welt! Hallo, Welt! Hallo, Welt!');\r\nend.\r\n\x1a";

// The number stands behind the 0x1a, so the entries differ in their stored bytes while the text
// shown up to the 0x1a is the same for each. Tests that must tell entries apart therefore compare
// numbers, stored bytes or whole unpacked texts.
std::vector<std::string> texts(int n) {
    std::vector<std::string> all;
    for (int i = 1; i <= n; ++i) all.push_back(kPascal + "{ " + std::to_string(i) + " }");
    return all;
}

// The stored bytes of each entry (header and data) of an archive file, in order.
std::vector<std::string> storedEntries(const std::string& path) {
    // The offsets of the scan are file positions, so they can index the string that holds the
    // whole file. An entry runs from headerOffset over the header (dataOffset - headerOffset
    // bytes) and then packedSize() bytes of data.
    BinaryFile file(path, BinaryFile::Mode::Read);
    const ArchiveScan scan = scanArchive(file);
    EXPECT_FALSE(scan.error);
    const std::string bytes = readFileBytes(path);
    std::vector<std::string> entries;
    for (const auto& e : scan.entries)
        entries.push_back(bytes.substr(e.headerOffset, e.dataOffset - e.headerOffset + e.header.packedSize()));
    return entries;
}

// A stored entry with its checksum and flags byte blanked out.
std::string withoutFlags(std::string stored) {
    // The checksum has to go along with the flags, because a changed flags byte changes it as
    // well. The string is taken by value, so the caller's bytes stay as they are.
    stored[hdr::kChecksum] = stored[hdr::kFlags] = 0;
    return stored;
}

// Where two byte strings first differ (npos: nowhere), for files too long to print.
std::size_t firstDifference(const std::string& a, const std::string& b) {
    // The form of std::mismatch with four iterators stops at the end of the shorter string. If one
    // string is the start of the other, the result is the shorter length: "ab" and "abc" give 2,
    // not npos.
    const auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return i == a.end() && j == b.end() ? std::string::npos : static_cast<std::size_t>(i - a.begin());
}

ArchiveScan scanFile(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    return scanArchive(file);
}

// ---------------------------------------------------------------- deleting

TEST(ToggleDeleted, MovesTheCurrentEntryAndTheBounds) {
    struct Case {
        const char* what;
        int entries;
        std::vector<std::size_t> deleted;  // places deleted in this order; the last one is checked
        // These are entry numbers counted from 1, while the places in deleted count from 0:
        // deleting place 2 of three removes entry 3 and makes entry 2 current.
        std::uint16_t current, firstUndeleted, lastUndeleted;
        bool deleteAllowed;
    };
    // In the last row, deleting place 0 makes entry 2 current with the bounds 2 to 3. Deleting
    // place 2 then finds no later entry, so entry 2 stays current, the bounds close to 2 and 2,
    // and with one entry left deleting is no longer allowed.
    const Case cases[] = {
        {"the last entry: the previous one, last bound lowered", 3, {2}, 2, 1, 2, true},
        {"the first entry: the next one, first bound raised", 3, {0}, 2, 2, 3, true},
        {"a middle entry: the next one, bounds kept", 3, {1}, 3, 1, 3, true},
        {"one of two: deleting stops", 2, {1}, 1, 1, 1, false},
        {"first of three, then the last: one left", 3, {0, 2}, 2, 2, 2, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeArchive(dir.file("A.SWG"), texts(c.entries));
        ArchiveFixture f;
        ASSERT_TRUE(f.open(dir.file("A.SWG")));
        DeleteToggleResult result;
        // Each toggle overwrites the result, so the checks below see the outcome of the last one
        // together with the state that all of them built up.
        for (std::size_t place : c.deleted) result = f.told(toggleDeleted(f.state, place));
        EXPECT_EQ(result.toggle, DeleteToggle::Deleted) << c.what;
        EXPECT_TRUE(hasFlag(f.state.entryIndex[c.deleted.back()], efDeleted)) << c.what;
        EXPECT_EQ(f.state.currentNumber, c.current) << c.what;
        // The number alone could be right while the record behind it is another one, so both are
        // compared.
        EXPECT_EQ(f.state.currentRecord()->number, c.current) << c.what;
        EXPECT_EQ(f.state.firstUndeleted, c.firstUndeleted) << c.what;
        EXPECT_EQ(f.state.lastUndeleted, c.lastUndeleted) << c.what;
        EXPECT_EQ(result.deleteAllowed, c.deleteAllowed) << c.what;
        EXPECT_TRUE(f.state.archiveChanged) << c.what;
        EXPECT_EQ(f.currentText(), texts(c.entries)[c.current - 1].substr(0, kPascal.size() - 1)) << c.what;
    }
}

TEST(ToggleDeleted, UndeletingShowsTheEntryAndAllowsDeletingAgain) {
    TempDir dir;
    writeArchive(dir.file("A.SWG"), texts(2));
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    // Deleting entry 2 of two leaves one undeleted entry. That is the state in which another
    // deletion is not allowed, and undeleting has to lift it.
    ASSERT_FALSE(toggleDeleted(f.state, 1).deleteAllowed);
    EXPECT_EQ(f.state.lastUndeleted, 1);

    // The same call on the same place now goes the other way, because the entry carries efDeleted.
    // The upper bound, lowered to 1 by the deletion, has to widen to 2 again.
    const DeleteToggleResult result = f.told(toggleDeleted(f.state, 1));
    EXPECT_EQ(result.toggle, DeleteToggle::Undeleted);
    EXPECT_TRUE(result.deleteAllowed);
    EXPECT_FALSE(hasFlag(f.state.entryIndex[1], efDeleted));
    // currentNumber counts from 1 and currentIndex from 0, so 2 and 1 name the same entry.
    EXPECT_EQ(f.state.currentNumber, 2);
    EXPECT_EQ(f.state.currentIndex, 1u);
    EXPECT_EQ(f.state.lastUndeleted, 2);
    EXPECT_EQ(f.currentText(), texts(2)[1].substr(0, kPascal.size() - 1));
}

// B.SWG ends up with "x", entry 1 (deleted), entry 2 and entry 3 (deleted). Once entry 2 is
// deleted there as well, only "x" is left, and the refusal has to come from the flags of the
// entries, since the bounds alone would still suggest a choice.
TEST(ToggleDeleted, TheLastUndeletedEntryStays) {
    // Flags read from a file leave the bounds wide: only one entry is undeleted although
    // the bounds span three.
    TempDir dir;
    writeArchive(dir.file("A.SWG"), texts(3));
    {
        ArchiveFixture f;
        ASSERT_TRUE(f.open(dir.file("A.SWG")));
        f.told(toggleDeleted(f.state, 0));
        f.told(toggleDeleted(f.state, 2));
        // Written as a copy keeps them: copy all three into a fresh archive.
        writeArchive(dir.file("B.SWG"), {"x"});
        // With false as its last argument copyEntriesTo() takes the marked entries, deleted ones
        // included, so all three have to be marked first.
        f.state.changeMarks([](EntryIndex& index) {
            for (auto& r : index) setFlag(r, efMarked);
        });
        ASSERT_EQ(copyEntriesTo(f.state, dir.file("B.SWG"), false).copied, 3u);
    }
    ArchiveFixture f;
    // The second argument of open() is a place counted from 0: place 2 is entry 3, the one entry
    // from A.SWG that was not deleted.
    ASSERT_TRUE(f.open(dir.file("B.SWG"), 2));
    ASSERT_EQ(f.state.currentNumber, 3);
    f.told(toggleDeleted(f.state, 2));
    EXPECT_EQ(f.state.currentNumber, 1);  // the only undeleted entry: "x"
    const DeleteToggleResult refused = f.told(toggleDeleted(f.state, 0));
    // Refused differs from a deletion that merely leaves one entry: here the flag is not set at
    // all, and the entry stays usable.
    EXPECT_EQ(refused.toggle, DeleteToggle::Refused);
    EXPECT_FALSE(refused.deleteAllowed);
    EXPECT_FALSE(hasFlag(f.state.entryIndex[0], efDeleted));
}

// ---------------------------------------------------------------- copying

struct CopyFixture {
    // The order of the members matters: target is built from dir, so dir has to come first. As
    // members are destroyed in reverse, the directory also outlives the fixture that has an
    // archive open in it.
    TempDir dir;
    ArchiveFixture f;
    std::string target = dir.file("ZIEL.SWG");

    // The source has as many entries as asked for, the target has two. EXPECT_TRUE is used because
    // the fatal ASSERT macros return from the function, which a constructor does not allow.
    explicit CopyFixture(int entries = 4) {
        writeArchive(dir.file("QUELLE.SWG"), texts(entries), "Quelle");
        writeArchive(target, {"ziel eins", kPascal}, "Ziel");
        EXPECT_TRUE(f.open(dir.file("QUELLE.SWG")));
    }
};

// The places 1 and 3 of the source are marked, so the target grows from two entries to four, and
// the copies land at its places 2 and 3 in the order of the source.
TEST(CopyEntries, MarkedEntriesGoBeforeTheHeldDescriptionWithTheirFlags) {
    CopyFixture c;
    const std::string before = readFileBytes(c.target);
    // Read before the flags change. The changes below stay in memory, so these bytes carry the old
    // flags, and the comparison further down has to blank them out.
    const auto sourceEntries = storedEntries(c.dir.file("QUELLE.SWG"));
    c.f.state.changeEntryFlags(1, efMarked, 0);
    c.f.state.changeEntryFlags(3, efMarked | efCompiled, 0);
    c.f.told(toggleDeleted(c.f.state, 3));  // marked and deleted: copied all the same
    // Marking and deleting have set archiveChanged. It is reset here so that the check after the
    // copy shows whether copying itself sets it.
    c.f.state.forgetChanges();

    const CopyResult result = c.f.told(copyEntriesTo(c.f.state, c.target, false));
    EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    EXPECT_EQ(result.copied, 2u);

    const std::string after = readFileBytes(c.target);
    // Everything before the description stays; the description itself is the old one.
    EXPECT_EQ(after.substr(0, before.size() - kDescriptionSize), before.substr(0, before.size() - kDescriptionSize));
    // The block is compared as raw bytes, so any field rewritten on the way, such as the count,
    // would show up here.
    EXPECT_EQ(after.substr(after.size() - kDescriptionSize), before.substr(before.size() - kDescriptionSize));
    const ArchiveScan scan = scanFile(c.target);
    ASSERT_FALSE(scan.error);
    ASSERT_EQ(scan.entries.size(), 4u);
    // The old description keeps saying 2 although four entries now stand before it. The real
    // number comes from walking over the entries, as scan.entries does.
    EXPECT_EQ(scan.description.entryCount(), 2);
    EXPECT_EQ(scan.entries[2].header.flags(), efMarked);
    // The copy carries the flags held in the open index, not those in the source file, which never
    // got efCompiled or efDeleted.
    EXPECT_EQ(scan.entries[3].header.flags(), efMarked | efCompiled | efDeleted);
    // Header and data as the source holds them, but for the flags byte and its checksum.
    const auto copied = storedEntries(c.target);
    EXPECT_EQ(withoutFlags(copied[2]), withoutFlags(sourceEntries[1]));
    EXPECT_EQ(withoutFlags(copied[3]), withoutFlags(sourceEntries[3]));
    // The open archive is not affected.
    EXPECT_FALSE(c.f.state.archiveChanged);

    // Opened, the copy shows as deleted.
    ArchiveFixture target;
    ASSERT_TRUE(target.open(c.target));
    EXPECT_TRUE(hasFlag(target.state.entryIndex[3], efDeleted));
}

// With true as its last argument copyEntriesTo() takes the current entry and needs no mark. Entry
// 3 is place 2 of the source, and as its flags were not touched, even the flags byte and the
// checksum have to match.
TEST(CopyEntries, TheCurrentEntryAlone) {
    CopyFixture c;
    c.f.told(goToEntry(c.f.state, std::uint16_t{3}));
    EXPECT_EQ(copyEntriesTo(c.f.state, c.target, true).copied, 1u);
    EXPECT_EQ(storedEntries(c.target).back(), storedEntries(c.dir.file("QUELLE.SWG"))[2]);
}

TEST(CopyEntries, RefusalsLeaveTheTargetAsItWas) {
    struct Case {
        const char* what;
        std::string target;  // relative to the fixture's directory
        std::string bytes;   // written there first (empty: the fixture's target)
        CopyOutcome outcome;
    };
    // Built in a directory of its own inside the lambda, so that only the bytes are left and each
    // case can write them under the name it needs.
    const std::string valid = [] {
        TempDir d;
        writeArchive(d.file("V.SWG"), {"v"});
        return readFileBytes(d.file("V.SWG"));
    }();
    // The last kDescriptionSize bytes are replaced and not cut off, so the file keeps its length
    // and its entries, and the missing description alone must cause the refusal.
    std::string noDescription = valid.substr(0, valid.size() - kDescriptionSize) + std::string(kDescriptionSize, 'x');
    // The first row is a proper archive, so nothing but its name can lead to SameArchive: the
    // source is QUELLE.SWG, and neither the directory nor upper and lower case make a difference.
    // The other rows have names of their own and fail on their content.
    const Case cases[] = {
        {"same name, other directory", "ANDERS/quelle.swg", valid, CopyOutcome::SameArchive},
        {"no description at the end", "KAPUTT.SWG", noDescription, CopyOutcome::NotAnArchive},
        {"cut before its description", "KURZ.SWG", valid.substr(0, valid.size() - 1), CopyOutcome::NotAnArchive},
        {"a description alone", "LEER.SWG", valid.substr(valid.size() - kDescriptionSize), CopyOutcome::NotAnArchive},
        {"empty", "NULL.SWG", "", CopyOutcome::NotAnArchive},
    };
    for (const Case& k : cases) {
        CopyFixture c;
        // One entry is marked so that there is something to copy, and a target left unchanged
        // comes from the refusal.
        c.f.state.changeEntryFlags(0, efMarked, 0);
        const std::string path = c.dir.file(k.target);
        // Only the row with ANDERS needs a new directory. For the others the parent is the
        // temporary directory itself, and the call has nothing to do.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeFileBytes(path, k.bytes);
        EXPECT_EQ(copyEntriesTo(c.f.state, path, false).outcome, k.outcome) << k.what;
        EXPECT_EQ(readFileBytes(path), k.bytes) << k.what;
        // No file with the added suffix .$$$ may be left beside the target after a refusal.
        EXPECT_FALSE(std::filesystem::exists(path + ".$$$")) << k.what;
    }
}

// No mark is not an error and does not fall back to the current entry: the outcome is Copied with
// a count of 0, and the file keeps every byte.
TEST(CopyEntries, NoneMarkedRewritesTheTargetUnchanged) {
    CopyFixture c;
    const std::string before = readFileBytes(c.target);
    const CopyResult result = c.f.told(copyEntriesTo(c.f.state, c.target, false));
    EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    EXPECT_EQ(result.copied, 0u);
    EXPECT_EQ(readFileBytes(c.target), before);
}

TEST(CopyEntries, AnEditedTextIsPackedOnTheWayAndTheIndexKeepsItsRecord) {
    CopyFixture c;
    std::string edited(3000, 'a');
    // storeEditedText() is given only a place and a length, so the text has to be in the shared
    // buffer before the call.
    std::copy(edited.begin(), edited.end(), c.f.buffers.text.begin());
    c.f.told(storeEditedText(c.f.state, 0, static_cast<std::uint16_t>(edited.size())));
    // A copy and not a reference, since it is compared with the record in the index after the
    // copying.
    const EntryHeader kept = c.f.state.entryIndex[0].header;
    // Another entry is made current, so that the copied text and the shown text differ. If copying
    // left its own text in the buffer, the last check of this test would see it.
    c.f.told(goToEntry(c.f.state, std::uint16_t{2}));
    const std::string shown = c.f.currentText();
    c.f.state.changeEntryFlags(0, efMarked, 0);

    ASSERT_EQ(copyEntriesTo(c.f.state, c.target, false).copied, 1u);
    const ArchiveScan scan = scanFile(c.target);
    ASSERT_EQ(scan.entries.size(), 3u);
    const EntryHeader& written = scan.entries[2].header;
    EXPECT_EQ(written.method(), "-sw1-"_cp437);
    EXPECT_LT(written.packedSize(), edited.size());
    EXPECT_EQ(written.unpackedSize(), edited.size());
    // The checksum is that of the unpacked text. Comparing it with the edited bytes, and unpacking
    // the entry below, shows that the new text was written and not the one the archive file still
    // holds.
    EXPECT_EQ(written.crc(), Crc16(reinterpret_cast<const std::uint8_t*>(edited.data()), edited.size()));
    BinaryFile file(c.target, BinaryFile::Mode::Read);
    LzhufCodec codec;
    EXPECT_EQ(readEntryText(file, scan.entries[2], codec).text, edited);
    // The open archive still finds the text in the working file, and the current text is
    // the one shown before.
    EXPECT_TRUE(c.f.state.entryIndex[0].inWorkingFile);
    EXPECT_EQ(c.f.state.entryIndex[0].header.packedSize(), kept.packedSize());
    EXPECT_EQ(c.f.currentText(), shown);
}

TEST(CopyEntries, AWriteFailingHalfWayLeavesTheTargetUntouched) {
    // Eight marked entries need clearly more than the 200 bytes of room allowed below, so the
    // failure comes while entries are being written.
    CopyFixture c(8);
    c.f.state.changeMarks([](EntryIndex& index) {
        for (auto& r : index) setFlag(r, efMarked);
    });
    const std::string before = readFileBytes(c.target);
    // Files of this process may grow to just past the target's old length: the new target
    // fails while the entries are written.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = before.size() + 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const CopyResult result = copyEntriesTo(c.f.state, c.target, false);
    const bool failed = result.outcome == CopyOutcome::Failed;
    if (failed) {
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].kind, ArchiveMessageKind::IoFailure);
        EXPECT_NE(result.messages[0].path.find("ZIEL.SWG"), std::string::npos);
    }
    // The limit holds for the whole process, so it has to be lifted before later tests write their
    // files. The signal is given its old handler only after that.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(readFileBytes(c.target), before);
    EXPECT_FALSE(std::filesystem::exists(c.target + ".$$$"));
}

// ---------------------------------------------------------------- where a copy goes

// A text that does not get shorter packed (so it is stored as it is) and ends with the
// first 129 bytes of a description block: read from the end, the archive seems to end
// 129 bytes early.
std::string textEndingLikeADescription() {
    // The fixed seed gives the same text on each run, and the unsigned product wraps around as
    // intended. The bytes come from the upper bits (23 to 30), because the low bits of such a
    // generator repeat after a few steps and might let the text pack.
    std::string text;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        text.push_back(static_cast<char>(seed >> 23));
    }
    const auto description = ArchiveDescription::make(kBannerModified, "Falle", 9);
    // The missing last byte is supplied by the real description that follows in the file. With a
    // block of 130 bytes the text is 2000 + 129 = 2129 bytes long.
    text.append(reinterpret_cast<const char*>(description.bytes.data()), kDescriptionSize - 1);
    return text;
}

// The real description begins 130 bytes before the end of the file, the seeming one 259 bytes
// before it. A copy placed by the seeming one would land inside the data of entry 2 and tear its
// text apart, so the place has to come from walking forward over the headers.
TEST(CopyEntries, GoWhereTheWalkOverTheEntriesEndsThoughATextEndsLikeADescription) {
    TempDir dir;
    writeArchive(dir.file("QUELLE.SWG"), texts(3), "Quelle");
    const std::string trap = textEndingLikeADescription();
    const std::string target = dir.file("ZIEL.SWG");
    writeArchive(target, {"ziel eins", trap}, "Ziel");
    const std::string before = readFileBytes(target);
    {
        // The fixture holds the trap: the stored text ends right before the description,
        // and the 130 bytes that begin 129 bytes earlier read as one too.
        const ArchiveScan scan = scanFile(target);
        ASSERT_EQ(scan.entries.size(), 2u);
        // Had the entry been packed, the bytes of the description would not stand in the file as
        // they are, and the trap would be gone. ASSERT stops the test in that case, as the rest
        // would prove nothing.
        ASSERT_TRUE(scan.entries[1].header.isStored());
        ASSERT_EQ(before.substr(before.size() - 2 * kDescriptionSize + 1, kDescriptionSize - 1),
                  trap.substr(trap.size() - (kDescriptionSize - 1)));
        ArchiveDescription seeming;
        // 2 * 130 - 1 = 259 bytes before the end: 129 bytes of the text plus the first byte of the
        // real description.
        std::memcpy(seeming.bytes.data(), before.data() + before.size() - 2 * kDescriptionSize + 1, kDescriptionSize);
        ASSERT_TRUE(seeming.hasSwagBanner());
    }

    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("QUELLE.SWG")));
    f.told(goToEntry(f.state, std::uint16_t{2}));
    const CopyResult result = f.told(copyEntriesTo(f.state, target, true));
    EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    EXPECT_EQ(result.copied, 1u);
    EXPECT_TRUE(f.messages.empty());

    // Every byte: the old entries, the copied entry as its source holds it, the old description.
    const std::string after = readFileBytes(target);
    const std::string oldEntries = before.substr(0, before.size() - kDescriptionSize);
    const std::string oldDescription = before.substr(before.size() - kDescriptionSize);
    const std::string expectedBytes = oldEntries + storedEntries(dir.file("QUELLE.SWG"))[1] + oldDescription;
    // The sizes are compared first because they print as plain numbers. firstDifference() then
    // names the first byte that is wrong.
    EXPECT_EQ(after.size(), expectedBytes.size());
    EXPECT_EQ(firstDifference(after, expectedBytes), std::string::npos);

    ArchiveFixture opened;
    ASSERT_TRUE(opened.open(target));
    ASSERT_EQ(opened.state.entryIndex.size(), 3u);
    const std::vector<std::string> expected = {"ziel eins", trap, texts(3)[1]};
    for (std::uint16_t n = 1; n <= 3; ++n) {
        opened.told(goToEntry(opened.state, n));
        const EntryHeader& h = opened.state.currentRecord()->header;
        // The whole unpacked length is compared and not currentText(), since the texts of the
        // source go on behind their 0x1a.
        const std::string text(reinterpret_cast<const char*>(opened.buffers.text.data()), h.unpackedSize());
        EXPECT_EQ(text, expected[n - 1]) << n;
        EXPECT_EQ(Crc16(opened.buffers.text.data(), h.unpackedSize()), h.crc()) << n;
    }
    EXPECT_EQ(opened.state.entryIndex[0].header.subject(), "Eintrag 1"_cp437);
    EXPECT_EQ(opened.state.entryIndex[1].header.subject(), "Eintrag 2"_cp437);
    // The copy keeps the subject it had as entry 2 of the source, so "Eintrag 2" appears twice:
    // once for the target's own second entry and once for the copy.
    EXPECT_EQ(opened.state.entryIndex[2].header.subject(), "Eintrag 2"_cp437);
    EXPECT_TRUE(opened.messages.empty());
    const ArchiveScan scan = scanFile(target);
    EXPECT_EQ(scan.descriptionOffset, after.size() - kDescriptionSize);
    EXPECT_EQ(scan.description.subject(), "Ziel"_cp437);
    // Three entries stand in the file, but the description is carried over and still says 2.
    EXPECT_EQ(scan.description.entryCount(), 2);
}

TEST(CopyEntries, ATargetWhoseEntriesEndBeforeItsLastDescriptionIsRefusedUnchanged) {
    const std::string valid = [] {
        TempDir d;
        writeArchive(d.file("V.SWG"), {"v eins", "v zwei"});
        return readFileBytes(d.file("V.SWG"));
    }();
    const auto second = ArchiveDescription::make(kBannerModified, "Zweite", 1);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string sizeByteLost = valid;
    {
        TempDir d;
        writeFileBytes(d.file("V.SWG"), valid);
        // The first byte of the second header is overwritten, so the walk ends after entry 1
        // although the real description still fills the last bytes of the file.
        sizeByteLost[scanFile(d.file("V.SWG")).entries[1].headerOffset] = 0x10;  // reads as an end mark
    }
    // In the first row the walk stops at the first description, with another 130 bytes behind it.
    // Both rows end in a valid description, so a look at the end of the file alone would accept
    // them.
    const Case cases[] = {
        {"a second description behind the first",
         valid + std::string(reinterpret_cast<const char*>(second.bytes.data()), kDescriptionSize)},
        {"an entry's size byte lost", sizeByteLost},
    };
    for (const Case& k : cases) {
        CopyFixture c;
        c.f.state.changeEntryFlags(0, efMarked, 0);
        writeFileBytes(c.target, k.bytes);
        // told() passes the result on, and the refusal it carries then turns up in the fixture's
        // messages, where the checks below find it.
        const CopyResult result = c.f.told(copyEntriesTo(c.f.state, c.target, false));
        EXPECT_EQ(result.outcome, CopyOutcome::Refused) << k.what;
        // Fatal, because refusal is optional and is dereferenced in the next check.
        ASSERT_TRUE(result.refusal) << k.what;
        EXPECT_EQ(result.refusal->kind, ArchiveMessageKind::DescriptionNotAtEnd) << k.what;
        ASSERT_EQ(c.f.messages.size(), 1u) << k.what;
        EXPECT_EQ(c.f.messages[0].kind, ArchiveMessageKind::DescriptionNotAtEnd) << k.what;
        EXPECT_EQ(messageText(c.f.messages[0]).text,
                  c.target + "\nist beschädigt: die Einträge enden\nnicht vor der Archivbeschreibung\nam Dateiende.")
            << k.what;
        EXPECT_EQ(readFileBytes(c.target), k.bytes) << k.what;
        EXPECT_FALSE(std::filesystem::exists(c.target + ".$$$")) << k.what;
    }
}

// ---------------------------------------------------------------- at most 65535 entries

TEST(CopyEntries, AllOrNothingUpTo65535EntriesInTheTarget) {
    struct Case {
        std::size_t inTarget;
        int copies;  // marked entries of the source
        bool copied;
    };
    // The limit is 65535 and counts for the sum: 65535 + 1 is too many, 65534 + 2 = 65536 as well,
    // and 65534 + 1 just fits. In the second row one of the two entries would have room, but it
    // must not be copied alone.
    const Case cases[] = {{kMaxEntries, 1, false}, {kMaxEntries - 1, 2, false}, {kMaxEntries - 1, 1, true}};
    for (const Case& k : cases) {
        const std::string what = std::to_string(k.inTarget) + " + " + std::to_string(k.copies);
        CopyFixture c;
        // Replaces the two-entry target that the fixture wrote with one of the wanted number of
        // entries.
        testing::writeTinyArchive(c.target, k.inTarget);
        for (int i = 0; i < k.copies; ++i) c.f.state.changeEntryFlags(static_cast<std::size_t>(i), efMarked, 0);
        const std::string before = readFileBytes(c.target);
        const CopyResult result = c.f.told(copyEntriesTo(c.f.state, c.target, false));
        if (!k.copied) {
            EXPECT_EQ(result.outcome, CopyOutcome::Refused) << what;
            EXPECT_EQ(result.copied, 0u) << what;
            ASSERT_EQ(c.f.messages.size(), 1u) << what;
            EXPECT_EQ(c.f.messages[0].kind, ArchiveMessageKind::ArchiveFull) << what;
            // The message names the number of entries before the copy, not the sum that was asked
            // for.
            EXPECT_EQ(messageText(c.f.messages[0]).text,
                      c.target + "\nenthält bereits " + std::to_string(k.inTarget) +
                          " Einträge;\nein Archiv fasst höchstens 65535.")
                << what;
            EXPECT_EQ(firstDifference(readFileBytes(c.target), before), std::string::npos) << what;
            EXPECT_FALSE(std::filesystem::exists(c.target + ".$$$")) << what;
            continue;
        }
        EXPECT_EQ(result.outcome, CopyOutcome::Copied) << what;
        EXPECT_TRUE(c.f.messages.empty()) << what;
        ArchiveFixture full;
        // Place 65534, counted from 0, is the last entry and therefore the copied one. Its subject
        // below is that of the source's first entry.
        ASSERT_TRUE(full.open(c.target, static_cast<std::uint16_t>(kMaxEntries - 1))) << what;
        EXPECT_EQ(full.state.entryIndex.size(), kMaxEntries) << what;
        EXPECT_EQ(full.state.currentRecord()->header.subject(), "Eintrag 1"_cp437) << what;
        EXPECT_EQ(full.currentText(), texts(4)[0].substr(0, kPascal.size() - 1)) << what;
    }
}

TEST(SaveArchive, AnIndexPast65535RecordsIsNeverWritten) {
    TempDir dir;
    testing::writeTinyArchive(dir.file("VOLL.SWG"), kMaxEntries);
    const std::string before = readFileBytes(dir.file("VOLL.SWG"));
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("VOLL.SWG")));
    // The record goes straight into the index, past the limit that copyEntriesTo() checks, and
    // makes it 65536 records. Saving has to notice this by itself.
    addEntryRecord(f.state, f.state.entryIndex[0].header, 0, false);
    f.state.markChanged();
    const SaveResult result = saveArchive(f.state);
    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    EXPECT_EQ(firstDifference(readFileBytes(dir.file("VOLL.SWG")), before), std::string::npos);
    // Here the suffix takes the place of .SWG, while the copy tests look for it added to the full
    // name.
    EXPECT_FALSE(std::filesystem::exists(dir.file("VOLL.$$$")));
    EXPECT_TRUE(f.state.archiveOpen);
}

TEST(WriteNewArchive, MoreThan65535EntriesAreNeverWritten) {
    TempDir dir;
    // One entry more than allowed. After the refusal pop_back() leaves exactly 65535 in the same
    // list, so the two calls differ in nothing but the number and the subject.
    std::vector<NewEntry> entries(kMaxEntries + 1);
    for (auto& entry : entries) entry.header = EntryHeader::forNewEntry("Klein", "", "", "", 0, std::tm{});
    LzhufCodec codec;
    const std::string path = dir.file("NEU.SWG");
    const ArchiveOutcome tooMany = writeNewArchive(path, "Zu viele", entries, codec);
    EXPECT_TRUE(tooMany.failed);
    ASSERT_EQ(tooMany.messages.size(), 1u);
    EXPECT_EQ(tooMany.messages[0].kind, ArchiveMessageKind::IoFailure);
    EXPECT_EQ(tooMany.messages[0].problem, IoProblem::TooLarge);
    // The refusal must not leave a file behind, and the second call then writes to the same path.
    EXPECT_FALSE(std::filesystem::exists(path));
    entries.pop_back();
    EXPECT_TRUE(writeNewArchive(path, "Genau voll", entries, codec).ok());
    const ArchiveScan scan = scanFile(path);
    EXPECT_FALSE(scan.error);
    EXPECT_EQ(scan.entryCount, kMaxEntries);
    EXPECT_EQ(scan.description.entryCount(), kMaxEntries);
}

// ---------------------------------------------------------------- a new archive

TEST(NewArchive, HoldsTheEntryWithFlagsZeroAndItsName) {
    CopyFixture c;
    c.f.told(goToEntry(c.f.state, std::uint16_t{2}));
    c.f.state.changeCurrentFlags(efMarked | efCompiled, 0);
    // The mark was set directly, so the marked bounds are brought up to date here. Otherwise
    // firstMarked might be kNoMarkedEntry from the start, and the check at the end would prove
    // nothing.
    updateMarkedBounds(c.f.state);
    const std::string sourceEntry = storedEntries(c.dir.file("QUELLE.SWG"))[1];

    const NewArchiveResult result = createArchiveFromEntry(c.f.state, c.dir.path().string(), "NEU", "Eigenes");
    EXPECT_EQ(result.outcome, NewArchiveOutcome::Created);
    // The name is given without an extension; .SWG is added by the call.
    EXPECT_EQ(result.path, c.dir.file("NEU.SWG"));
    const ArchiveScan scan = scanFile(result.path);
    ASSERT_FALSE(scan.error);
    ASSERT_EQ(scan.entries.size(), 1u);
    // The entry was marked and compiled in the index when it was written, so the zero shows that
    // the flags are cleared and not carried over as copyEntriesTo() does.
    EXPECT_EQ(scan.entries[0].header.flags(), 0);
    EXPECT_EQ(scan.entries[0].header.archiveName(), "NEU.SWG"_cp437);
    EXPECT_EQ(scan.description.banner(), kBannerCreated);
    EXPECT_EQ(scan.description.subject(), "Eigenes"_cp437);
    EXPECT_EQ(scan.description.entryCount(), 1);
    // Data and the text fields as the source holds them.
    const std::string written = storedEntries(result.path)[0];
    // The archive name is one of the fields the new archive sets for itself, so the comparison
    // begins at the subject and runs to the end of the data.
    EXPECT_EQ(written.substr(hdr::kSubject), sourceEntry.substr(hdr::kSubject));
    EXPECT_EQ(readFileBytes(result.path).size(), sourceEntry.size() + kDescriptionSize);
    // The index holds the same header fields; the mark is gone and the archive stays open.
    const EntryRecord& record = *c.f.state.currentRecord();
    EXPECT_EQ(record.header.flags(), 0);
    EXPECT_EQ(record.header.archiveName(), "NEU.SWG"_cp437);
    EXPECT_EQ(c.f.state.firstMarked, kNoMarkedEntry);
    // The new archive is only written, not opened: the state still belongs to the source.
    EXPECT_EQ(c.f.state.archivePath, c.dir.file("QUELLE.SWG"));
}

TEST(NewArchive, RefusesBadAndTakenNames) {
    struct Case {
        std::string name;
        NewArchiveOutcome outcome;
    };
    // NEUNSTELL has nine characters and is refused, while ACHT_ZEI with eight, checked after the
    // loop, is allowed. The last two rows show that an existing ZIEL.SWG is found in either case
    // of letters, also where the file system tells them apart.
    const Case cases[] = {
        {"", NewArchiveOutcome::InvalidName},
        {"A.B", NewArchiveOutcome::InvalidName},
        {"A B", NewArchiveOutcome::InvalidName},
        {"NEUNSTELL", NewArchiveOutcome::InvalidName},
        {"X*", NewArchiveOutcome::InvalidName},
        {"A/B", NewArchiveOutcome::InvalidName},
        {"A\\B", NewArchiveOutcome::InvalidName},
        {"A;B", NewArchiveOutcome::InvalidName},
        {"ZIEL", NewArchiveOutcome::Exists},
        {"ziel", NewArchiveOutcome::Exists},
    };
    for (const Case& k : cases) {
        CopyFixture c;
        c.f.state.changeEntryFlags(0, efMarked, 0);
        // A default directory_iterator marks the end, so the distance is the number of files. If
        // it is unchanged after the call, no new archive and no leftover was written.
        const auto before = std::distance(std::filesystem::directory_iterator(c.dir.path()), {});
        const std::string target = readFileBytes(c.target);
        EXPECT_EQ(createArchiveFromEntry(c.f.state, c.dir.path().string(), Cp437View(k.name), "S").outcome, k.outcome)
            << k.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.dir.path()), {}), before) << k.name;
        EXPECT_EQ(readFileBytes(c.target), target) << k.name;
        // Creating an archive clears the entry's flags, so a mark that is still there shows that a
        // refusal comes before any change to the index.
        EXPECT_EQ(c.f.state.entryIndex[0].header.flags(), efMarked) << k.name;
    }
    EXPECT_TRUE(isValidArchiveName("ACHT_ZEI"));
}

// ---------------------------------------------------------------- subject and flags

TEST(ArchiveSubject, OkSetsItAndCancelLeavesEverything) {
    CopyFixture c;
    // std::nullopt stands for a cancelled dialog: the result is false, and the archive must not
    // count as changed.
    EXPECT_FALSE(changeArchiveSubject(c.f.state, std::nullopt));
    EXPECT_EQ(c.f.state.archiveSubject.bytes(), "Quelle");
    EXPECT_FALSE(c.f.state.archiveChanged);
    EXPECT_TRUE(changeArchiveSubject(c.f.state, Cp437Text("Neues Thema")));
    EXPECT_EQ(c.f.state.archiveSubject.bytes(), "Neues Thema");
    EXPECT_TRUE(c.f.state.archiveChanged);
    // Until it is saved the new subject lives in the state only, so the file is scanned after this
    // step.
    ASSERT_TRUE(saveArchive(c.f.state));
    EXPECT_EQ(scanFile(c.dir.file("QUELLE.SWG")).description.subject(), "Neues Thema"_cp437);
}

TEST(ResetFlags, ClearsTheChosenBitsOfOneOrAllEntries) {
    // efEdited is in the set although no choice clears it, which is why it is what remains after
    // frAllBoxes.
    constexpr std::uint8_t kAll = efMarked | efExtracted | efExtractedEarlier | efCompiled | efCompileFailed | efEdited;
    struct Case {
        std::optional<FlagReset> choice;
        std::uint8_t first, second;  // flags of entries 1 and 2 (entry 2 is current)
    };
    // The first value of a FlagReset says whether all entries are meant. With false only the
    // current entry 2 loses its flags, and entry 1 keeps kAll. frExtracted clears two bits at
    // once, the other single boxes one each.
    const Case cases[] = {
        {FlagReset{true, frAllBoxes}, efEdited, efEdited},
        {FlagReset{false, frAllBoxes}, kAll, efEdited},
        {FlagReset{true, frMarked}, kAll & ~efMarked, kAll & ~efMarked},
        {FlagReset{true, frExtracted},
         kAll & ~(efExtracted | efExtractedEarlier),
         kAll & ~(efExtracted | efExtractedEarlier)},
        {FlagReset{true, frCompiled}, kAll & ~efCompiled, kAll & ~efCompiled},
        {FlagReset{true, frFailed}, kAll & ~efCompileFailed, kAll & ~efCompileFailed},
        {std::nullopt, kAll, kAll},  // cancelled: nothing cleared, but changed all the same
    };
    for (const Case& k : cases) {
        CopyFixture c(2);
        c.f.state.changeMarks([](EntryIndex& index) {
            for (auto& r : index) r.header.setFlags(kAll);
        });
        // The flags were written straight into the headers, so the bounds are computed from them
        // here, which puts lastMarked at 2.
        updateMarkedBounds(c.f.state);
        c.f.told(goToEntry(c.f.state, std::uint16_t{2}));
        // The marked bounds are not computed again by this call: even when frAllBoxes or frMarked
        // has removed each mark, lastMarked is still 2 afterwards.
        resetStorableFlags(c.f.state, k.choice);
        EXPECT_EQ(c.f.state.entryIndex[0].header.flags(), k.first);
        EXPECT_EQ(c.f.state.entryIndex[1].header.flags(), k.second);
        EXPECT_TRUE(c.f.state.archiveChanged);
        EXPECT_EQ(c.f.state.lastMarked, 2);  // the marked bounds stay
    }
}

}  // namespace
}  // namespace snibox
