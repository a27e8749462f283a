/*
 * These tests write small archives into a temporary directory, open them through ArchiveFixture,
 * and check the shared state, the reported events and the messages that come back. They cover
 * opening, moving between entries, editing through the working file, saving, discarding and
 * reordering. Operations return their messages in an outcome, and f.told passes that outcome into
 * f.messages, so a test that inspects the outcome itself skips told. Places and entryIndex
 * subscripts count from 0, while entry numbers count from 1. Saved results are checked by reading
 * the file again, mostly with a second fixture, so that they do not rest on what the first one
 * still holds in memory.
 */
#include "archive/open_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archive/archive_operations.h"
#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "platform/binary_file.h"
#include "platform/file_helpers.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::editEntry;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeArchive;
using testing::writeFileBytes;

// The text is 83 bytes long: 82 visible ones and the closing Ctrl-Z. Tests that expect the visible
// part therefore use size() - 1.
const std::string kPascal =
    "program Test;\r\nbegin\r\n  WriteLn('Hallo, Welt! Hallo, Welt! Hallo, Welt!');\r\nend.\r\n\x1a";

// The three texts differ in where they end. The first has Ctrl-Z as its last byte, the second has
// more bytes behind it, and the third has none and is shown to its end. The visible parts of the
// first two are therefore equal.
std::vector<std::string> threeTexts() { return {kPascal, kPascal + "{ zwei }", "drei"}; }

TEST(OpenArchive, ShowsThePlaceAskedForWithNavigationBounds) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), threeTexts(), "Thema");
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    EXPECT_TRUE(f.state.archiveOpen);
    EXPECT_FALSE(f.state.archiveChanged);
    EXPECT_EQ(f.state.archiveSubject.bytes(), "Thema");
    EXPECT_EQ(f.state.currentNumber, 1);
    EXPECT_EQ(f.state.lastNumber, 3);
    EXPECT_EQ(f.state.firstUndeleted, 1);
    EXPECT_EQ(f.state.lastUndeleted, 3);
    EXPECT_EQ(f.state.firstMarked, kNoMarkedEntry);
    EXPECT_EQ(f.state.display.entryCount, "3"_cp437);
    EXPECT_FALSE(f.events.previous);
    EXPECT_TRUE(f.events.next);
    EXPECT_TRUE(f.events.deleteAllowed);
    EXPECT_EQ(f.events.hints, std::vector<std::uint16_t>{hcLoadingArchive});
    EXPECT_EQ(f.events.listsCreated, 1);
    // The Ctrl-Z ends the visible text.
    EXPECT_EQ(f.currentText(), kPascal.substr(0, kPascal.size() - 1));

    // The second argument is a place counted from 0, so 2 opens entry number 3. The same fixture
    // is used without closing first, which makes this a test of opening over an archive that is
    // already open. At the last entry the navigation flags are the reverse of those at the first.
    ASSERT_TRUE(f.open(dir.file("A.SWG"), 2));
    EXPECT_EQ(f.state.currentNumber, 3);
    EXPECT_EQ(f.currentText(), "drei");
    EXPECT_TRUE(f.events.previous);
    EXPECT_FALSE(f.events.next);
    EXPECT_EQ(f.events.listsDisposed, 2);
}

TEST(OpenArchive, SingleEntryForbidsDeleting) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), {"eins"});
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    EXPECT_FALSE(f.events.deleteAllowed);
}

// Place 1 is used because its text goes on behind the Ctrl-Z, so the displayed length can be told
// apart from the stored one.
TEST(OpenArchive, DisplayCopiesAndLinesComeFromTheHeaders) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), threeTexts());
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG"), 1));
    EXPECT_EQ(f.state.display.number, "2"_cp437);
    EXPECT_EQ(f.state.display.subject, "Eintrag 2"_cp437);
    EXPECT_EQ(f.state.display.author, "Autor"_cp437);
    EXPECT_EQ(f.state.display.source, "QUELLE2.PAS"_cp437);
    EXPECT_EQ(f.state.display.dateText, "07.03.96 (03:00)"_cp437);
    // Entry 2 has its Ctrl-Z at offset 82, so the length shown is 82, although "{ zwei }" follows
    // in the stored text.
    EXPECT_EQ(f.state.display.textLength, Cp437Text(std::to_string(kPascal.size() - 1)));
    // The line has fixed columns within 80 characters: the number right-aligned in columns 0 to 3,
    // the subject from 5, the author from 46 and the date without its time in the last eight, 72
    // to 79. A change to one width shifts everything behind it and breaks these offsets.
    const std::string& line = f.state.entryIndex[1].displayLine.bytes();
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(0, 15), "   2 Eintrag 2 ");
    EXPECT_EQ(line.substr(46, 5), "Autor");
    EXPECT_EQ(line.substr(72), "07.03.96");
}

TEST(OpenArchive, RefusesDamagedFilesWithAMessageAndOpensNothing) {
    TempDir dir(true);
    writeArchive(dir.file("GOOD.SWG"), threeTexts());
    const std::string good = readFileBytes(dir.file("GOOD.SWG"));
    std::string noEntries(268, '\0');
    noEntries[0] = static_cast<char>(176);
    // Only the first byte differs from the good file, so that byte alone must be enough to have
    // the file recognised as the old format.
    std::string oldFormat = good;
    oldFormat[0] = 100;
    struct Case {
        std::string name;
        std::string bytes;
        ArchiveMessageKind kind;
    };
    // The last three cases cut the good file at ever earlier points, and all of them count as
    // truncated. A cut at 200 bytes is reported as too short instead.
    const std::vector<Case> cases = {
        {"short", good.substr(0, 200), ArchiveMessageKind::TooShort},
        {"old", oldFormat, ArchiveMessageKind::OldFormat},
        {"no entries", noEntries, ArchiveMessageKind::NoEntries},
        {"cut in the description", good.substr(0, good.size() - 20), ArchiveMessageKind::Truncated},
        {"cut in the last entry", good.substr(0, good.size() - 140), ArchiveMessageKind::Truncated},
        {"cut after the first header", good.substr(0, 300), ArchiveMessageKind::Truncated},
    };
    for (const Case& c : cases) {
        writeFileBytes(dir.file("BAD.SWG"), c.bytes);
        // Each case gets its own fixture, so the single message and the zero list count belong to
        // this case and not to an earlier one.
        ArchiveFixture f;
        EXPECT_FALSE(f.open(dir.file("BAD.SWG"))) << c.name;
        ASSERT_EQ(f.messages.size(), 1u) << c.name;
        EXPECT_EQ(f.messages[0].kind, c.kind) << c.name;
        EXPECT_FALSE(f.state.archiveOpen) << c.name;
        EXPECT_EQ(f.events.listsCreated, 0) << c.name;
    }
    EXPECT_EQ(messageText(ArchiveMessage(ArchiveMessageKind::OldFormat, "")).text,
              "Das ist eine Datei im alten Format! Benutzen Sie convert.exe!");
}

// A missing file gives false and no message, unlike a damaged one. A caller that wants to tell the
// user has to act on the return value.
TEST(OpenArchive, MissingFileFailsSilently) {
    TempDir dir(true);
    ArchiveFixture f;
    EXPECT_FALSE(f.open(dir.file("NICHTDA.SWG")));
    EXPECT_TRUE(f.messages.empty());
}

TEST(OpenArchive, MoreEntriesThanNumbersAreRefused) {
    TempDir dir(true);
    EntryHeader h = EntryHeader::forNewEntry("", "", "", "", 0, std::tm{});
    std::uint8_t stored[kHeaderRecordSize];
    // toStored returns how many bytes of the buffer the header takes up, and only those are
    // appended. The rest of the buffer is never initialised.
    const std::size_t length = h.toStored(stored);
    std::string bytes;
    bytes.reserve((kMaxEntries + 1) * length + kDescriptionSize);
    // The loop runs to kMaxEntries inclusive and so writes one header too many. The entries have a
    // data length of 0, so the next header follows directly and one stored header can be repeated.
    for (std::size_t i = 0; i <= kMaxEntries; ++i) bytes.append(reinterpret_cast<char*>(stored), length);
    const auto description = ArchiveDescription::make(kBannerCreated, "Viele", 0);
    bytes.append(reinterpret_cast<const char*>(description.bytes.data()), kDescriptionSize);
    writeFileBytes(dir.file("VIELE.SWG"), bytes);
    ArchiveFixture f;
    EXPECT_FALSE(f.open(dir.file("VIELE.SWG")));
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].kind, ArchiveMessageKind::TooManyEntries);
}

TEST(OpenArchive, OversizedEntryIsRefusedWhenCurrentAndTheRestStaysUsable) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), threeTexts());
    std::string bytes = readFileBytes(dir.file("A.SWG"));
    // Entry 2 claims 70000 unpacked bytes; its packed size stays, so the walk goes on.
    BinaryFile file(dir.file("A.SWG"), BinaryFile::Mode::Read);
    // The scan supplies the offset of the second header, so the test need not work out how long
    // the first entry is. The patch goes into the bytes already read and is then written back as a
    // whole file.
    const auto scan = scanArchive(file);
    const std::size_t at = scan.entries[1].headerOffset + hdr::kUnpackedSize;
    // The size is stored low byte first: 70000 is 0x11170, which gives 0x70, 0x11 and 0x01. A
    // value above 65535 needs the third byte.
    bytes[at] = static_cast<char>(70000 & 0xFF);
    bytes[at + 1] = static_cast<char>((70000 >> 8) & 0xFF);
    bytes[at + 2] = static_cast<char>(70000 >> 16);
    writeFileBytes(dir.file("A.SWG"), bytes);

    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    // The move still lands on entry 2 even though its text is refused. The text length becomes 0,
    // so no text of the previous entry is shown under the new number, and the next move works
    // normally.
    f.told(goToEntry(f.state, std::uint16_t{2}));
    EXPECT_EQ(f.state.currentNumber, 2);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].kind, ArchiveMessageKind::EntryTooLarge);
    EXPECT_EQ(f.state.textLength, 0);
    f.told(goToEntry(f.state, EntrySelector::NextUndeleted));
    EXPECT_EQ(f.currentText(), "drei");
}

// The message comes back only once the state is complete: what stands behind its box is
// the damaged entry, with what its bytes gave.
TEST(GoToEntry, ADamagedEntryComesBackAsAWarningWithTheStateComplete) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), {"eins", "zwei", "drei"});
    std::string bytes = readFileBytes(dir.file("A.SWG"));
    // Exactly one byte changes, so all sizes and offsets stay valid and only the checksum can
    // reveal the damage.
    bytes[bytes.find("zwei") + 3] = 'X';  // stored as it is: the text no longer gives its CRC
    writeFileBytes(dir.file("A.SWG"), bytes);

    // Place 0 reaches the damaged entry by moving to it. Place 1 has it open already, so going to
    // entry 2 loads the current entry again and must give the warning a second time.
    for (const std::uint16_t place : {std::uint16_t{0}, std::uint16_t{1}}) {
        ArchiveFixture f;
        ASSERT_TRUE(f.open(dir.file("A.SWG"), place)) << place;
        const ArchiveOutcome outcome = goToEntry(f.state, std::uint16_t{2});
        EXPECT_TRUE(outcome.ok()) << place;
        ASSERT_EQ(outcome.messages.size(), 1u) << place;
        EXPECT_EQ(outcome.messages[0].kind, ArchiveMessageKind::EntryDamaged) << place;
        EXPECT_EQ(outcome.messages[0].number, 2u) << place;
        EXPECT_EQ(f.state.currentNumber, 2) << place;
        EXPECT_EQ(f.state.display.number, "2"_cp437) << place;
        EXPECT_EQ(f.currentText(), "zweX") << place;
        EXPECT_EQ(f.state.display.textLength, "4"_cp437) << place;
        EXPECT_EQ(f.events.currentNumbers.back(), 2) << place;
        EXPECT_TRUE(f.events.previous && f.events.next) << place;
        // Opened at it, the opening itself succeeds and says the same.
        const std::vector<ArchiveMessageKind> opening =
            place == 1 ? std::vector{ArchiveMessageKind::EntryDamaged} : std::vector<ArchiveMessageKind>{};
        std::vector<ArchiveMessageKind> told;
        // The outcome of goToEntry was not handed to told, so f.messages holds only what the
        // opening reported: nothing for place 0, one warning for place 1.
        for (const ArchiveMessage& m : f.messages) told.push_back(m.kind);
        EXPECT_EQ(told, opening) << place;
    }
}

TEST(StoreEditedText, AWorkingFileThatRefusesTheTextComesBackAsTheOutcomeAndChangesNothing) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), {"eins", "zwei"});
    ArchiveFixture f;
    // The directory "fehlt" is never created, so the working file cannot be made there. Opening
    // still succeeds, and the failure appears only when an edited text is stored.
    f.state.setWorkingFilePath(dir.file("fehlt/~neu~.$$$"));
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    const EntryHeader before = f.state.entryIndex[0].header;
    const std::string text = "neu";
    // storeEditedText receives only an index and a length. The text itself has to be in the shared
    // text buffer before the call.
    std::copy(text.begin(), text.end(), f.buffers.text.begin());

    const ArchiveOutcome outcome = storeEditedText(f.state, 0, static_cast<std::uint16_t>(text.size()));
    // Here the outcome has failed, while a damaged entry gives a message with an outcome that is
    // still ok. Callers cannot take the presence of a message as a failure.
    EXPECT_TRUE(outcome.failed);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].kind, ArchiveMessageKind::IoFailure);
    EXPECT_NE(outcome.messages[0].path.find("fehlt/"), std::string::npos);
    EXPECT_EQ(outcome.messages[0].problem, IoProblem::System);
    EXPECT_EQ(f.state.entryIndex[0].header.bytes, before.bytes);
    EXPECT_FALSE(f.state.entryIndex[0].inWorkingFile);
    EXPECT_FALSE(f.state.archiveChanged);
}

TEST(GoToEntry, DeletedNumberFallsToTheNextUndeletedThenThePrevious) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), {"eins", "zwei", "drei"});
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    // The flag call takes index 1, which is entry number 2. Asking for 2 then lands on 3. Once 3
    // is deleted as well, nothing undeleted follows it, so the search turns back, passes 2 and
    // ends at 1.
    f.state.changeEntryFlags(1, efDeleted, 0);
    f.told(goToEntry(f.state, std::uint16_t{2}));
    EXPECT_EQ(f.state.currentNumber, 3);
    f.state.changeEntryFlags(2, efDeleted, 0);
    f.told(goToEntry(f.state, std::uint16_t{3}));
    EXPECT_EQ(f.state.currentNumber, 1);
    EXPECT_EQ(f.currentText(), "eins");
}

TEST(GoToEntry, SelectorsMoveAndAdjustBounds) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), {"1", "2", "3", "4", "5"});
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    // No marks: the marked moves keep the current entry.
    f.told(goToEntry(f.state, EntrySelector::NextMarked));
    EXPECT_EQ(f.state.currentNumber, 1);
    EXPECT_FALSE(f.events.nextMarked);

    f.state.changeEntryFlags(1, efMarked, 0);
    f.state.changeEntryFlags(3, efMarked | efDeleted, 0);
    // Indexes 1 and 3 are entries 2 and 4, which become the marked bounds. Entry 4 counts although
    // it is also deleted.
    updateMarkedBounds(f.state);
    EXPECT_EQ(f.state.firstMarked, 2);
    EXPECT_EQ(f.state.lastMarked, 4);
    f.told(goToEntry(f.state, EntrySelector::NextMarked));
    EXPECT_EQ(f.state.currentNumber, 2);
    f.told(goToEntry(f.state, EntrySelector::NextMarked));  // marked entries count even when deleted
    EXPECT_EQ(f.state.currentNumber, 4);
    EXPECT_FALSE(f.events.nextMarked);
    EXPECT_TRUE(f.events.previousMarked);
    f.told(goToEntry(f.state, EntrySelector::PreviousMarked));
    EXPECT_EQ(f.state.currentNumber, 2);

    // With true as the last argument the move also pulls in the opposite bound: arriving at 1 from
    // 2 sets lastUndeleted to 1, so moving forward is no longer offered although entries 3 and 5
    // are not deleted.
    f.told(goToEntry(f.state, EntrySelector::PreviousUndeleted, true));
    EXPECT_EQ(f.state.currentNumber, 1);
    EXPECT_EQ(f.state.lastUndeleted, 1);
    EXPECT_FALSE(f.events.next);
    // Opened again, the bounds are the whole archive's.
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    f.state.changeEntryFlags(3, efDeleted, 0);
    f.told(goToEntry(f.state, std::uint16_t{3}));
    f.told(goToEntry(f.state, EntrySelector::NextUndeleted));  // skips the deleted 4
    EXPECT_EQ(f.state.currentNumber, 5);
    f.told(goToEntry(f.state, EntrySelector::NextUndeleted));  // nothing further: stays
    EXPECT_EQ(f.state.currentNumber, 5);
    EXPECT_EQ(f.currentText(), "5");
}

TEST(GoToEntry, TextLengthStopsAtTheFirstCtrlZ) {
    TempDir dir(true);
    std::string text(500, 'a');
    // The Ctrl-Z at offset 100 leaves 100 visible characters of 500. The 399 bytes behind it are
    // still part of the stored entry.
    text[100] = '\x1a';
    writeArchive(dir.file("A.SWG"), {text});
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    EXPECT_EQ(f.state.textLength, 100);
}

TEST(WorkingFile, EditedTextsAreReadBackFromIt) {
    TempDir dir(true);
    writeArchive(dir.file("A.SWG"), threeTexts());
    ArchiveFixture f;
    ASSERT_TRUE(f.open(dir.file("A.SWG")));
    EXPECT_FALSE(fileExists(kWorkingFileName));
    // The working file does not exist until a text is edited. Edited texts are appended one after
    // another: "neu eins" takes bytes 0 to 7, so "neu drei" gets data offset 8, which now refers
    // to the working file and not to the archive.
    editEntry(f, 0, "neu eins");
    editEntry(f, 2, "neu drei");
    EXPECT_EQ(f.state.entryIndex[2].dataOffset, 8u);
    EXPECT_EQ(readFileBytes(kWorkingFileName), "neu einsneu drei");
    f.told(goToEntry(f.state, std::uint16_t{3}));
    EXPECT_EQ(f.currentText(), "neu drei");
    EXPECT_EQ(f.state.entryIndex[2].header.size(), 197);
    f.told(closeArchive(f.state));
    EXPECT_FALSE(fileExists(kWorkingFileName));
}

TEST(SaveArchive, WritesChangedEntriesCompressedAndCopiesTheOthers) {
    TempDir dir(true);
    const std::string path = dir.file("A.SWG");
    writeArchive(path, threeTexts());
    const std::string before = readFileBytes(path);
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    // A long run of one letter packs well, so a packed size below 3000 shows that the entry was
    // really compressed.
    const std::string edited(3000, 'e');
    editEntry(f, 0, edited);
    f.state.changeEntry(1, [](EntryRecord& r) { r.header.setSubject("Neuer Betreff"); });  // header only: data stays
    // The three entries take different roads through saving: the first has a new text, the second
    // a new header and flags, the third only flags. The packed size of the second is kept to show
    // that its data is copied and not packed again.
    f.state.changeEntryFlags(1, efMarked | efExtracted | efAdded | efCompiled, 0);
    f.state.changeEntryFlags(2, efCompileFailed | efExtractedEarlier, 0);
    const std::uint32_t oldPacked2 = f.state.entryIndex[1].header.packedSize();

    // saveArchive leaves the archive open, so it still has to be closed. The previous file
    // survives byte for byte as A.bak.
    ASSERT_TRUE(saveArchive(f.state));
    EXPECT_EQ(readFileBytes(dir.file("A.bak")), before);
    f.told(closeArchive(f.state));

    ArchiveFixture g;
    ASSERT_TRUE(g.open(path));
    ASSERT_EQ(g.state.entryIndex.size(), 3u);
    const EntryHeader& h1 = g.state.entryIndex[0].header;
    EXPECT_EQ(h1.method(), "-sw1-"_cp437);
    EXPECT_LT(h1.packedSize(), 3000u);
    EXPECT_EQ(h1.unpackedSize(), 3000u);
    EXPECT_EQ(h1.flags(), 0);  // "E" dropped
    EXPECT_EQ(h1.source(), "bearbeitet"_cp437);
    EXPECT_EQ(g.currentText(), edited);
    const EntryHeader& h2 = g.state.entryIndex[1].header;
    EXPECT_EQ(h2.subject(), "Neuer Betreff"_cp437);
    EXPECT_EQ(h2.packedSize(), oldPacked2);
    EXPECT_EQ(h2.flags(), efMarked | efExtractedEarlier | efCompiled);  // X became x, + dropped
    EXPECT_EQ(g.state.entryIndex[2].header.flags(), efCompileFailed | efExtractedEarlier);
    g.told(goToEntry(g.state, std::uint16_t{2}));
    EXPECT_EQ(g.currentText(), threeTexts()[1].substr(0, threeTexts()[1].find('\x1a')));

    BinaryFile file(path, BinaryFile::Mode::Read);
    const auto scan = scanArchive(file);
    EXPECT_EQ(scan.description.banner(), kBannerModified);
}

TEST(SaveArchive, DeletedEntriesAreLeftOutButCounted) {
    TempDir dir(true);
    const std::string path = dir.file("A.SWG");
    writeArchive(path, {"eins", "zwei", "drei"});
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    f.state.changeEntryFlags(1, efDeleted, 0);
    // closeArchive saves by itself, but only when the archive counts as changed. The remaining
    // entries are renumbered, so "drei" becomes number 2, while the count in the description stays
    // at 3.
    f.state.markChanged();
    f.told(closeArchive(f.state));
    EXPECT_TRUE(f.messages.empty());

    ArchiveFixture g;
    ASSERT_TRUE(g.open(path));
    ASSERT_EQ(g.state.entryIndex.size(), 2u);
    EXPECT_EQ(g.state.entryIndex[1].number, 2);
    g.told(goToEntry(g.state, std::uint16_t{2}));
    EXPECT_EQ(g.currentText(), "drei");
    BinaryFile file(path, BinaryFile::Mode::Read);
    EXPECT_EQ(scanArchive(file).description.entryCount(), 3);
}

TEST(SaveArchive, NothingChangedWritesNothing) {
    TempDir dir(true);
    const std::string path = dir.file("A.SWG");
    writeArchive(path, threeTexts());
    struct stat before {};
    ::stat(path.c_str(), &before);
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    f.state.changeEntryFlags(0, efMarked, 0);  // a mark alone is no change unless the setting says so
    EXPECT_TRUE(saveArchive(f.state));
    f.told(closeArchive(f.state));
    struct stat after {};
    ::stat(path.c_str(), &after);
    // A save puts a new file under the archive's name, which would have a different inode. The
    // same inode therefore shows that no rewrite took place, which comparing contents alone could
    // not.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_FALSE(fileExists(dir.file("A.bak")));
    EXPECT_FALSE(fileExists(dir.file("A.$$$")));
}

TEST(SaveArchive, DiscardingLosesTheEditsAndLeavesTheArchiveAlone) {
    TempDir dir(true);
    const std::string path = dir.file("A.SWG");
    writeArchive(path, threeTexts());
    const std::string before = readFileBytes(path);
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    editEntry(f, 1, "verworfen");
    // After this the archive no longer counts as changed, so closing does not save. The working
    // file is removed all the same, and with it the edited text.
    f.state.forgetChanges();  // "Änderungen verwerfen"
    f.told(closeArchive(f.state));
    EXPECT_FALSE(fileExists(kWorkingFileName));
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_FALSE(fileExists(dir.file("A.bak")));
    ASSERT_TRUE(f.open(path, 1));
    EXPECT_NE(f.currentText(), "verworfen");
}

TEST(SaveArchive, EntryTooLargeForTheBuffersIsCopiedThroughUnchanged) {
    TempDir dir(true);
    const std::string path = dir.file("A.SWG");
    // A stored entry of 70000 bytes, as another program might have written it.
    std::string big(70000, 'b');
    EntryHeader h = EntryHeader::forNewEntry("Gross", "", "", "", 70000, std::tm{});
    std::uint8_t stored[kHeaderRecordSize];
    // Both arguments are evaluated before the string is constructed, so toStored has filled the
    // buffer by the time its bytes are copied. The first argument is only an address, so their
    // order does not matter.
    std::string bytes(reinterpret_cast<char*>(stored), h.toStored(stored));
    bytes += big;
    auto small = testing::entriesWithTexts({"klein"});
    LzhufCodec codec;
    std::vector<std::uint8_t> packed(kEntryBufferSize);
    // Packing comes before the header is stored because the header's packed size has to describe
    // the data that follows it. The returned pointer is used, not packed.data(), since it says
    // where the bytes to write are.
    const std::uint8_t* data =
        packEntryText(codec, small[0].header, reinterpret_cast<const std::uint8_t*>("klein"), 5, packed.data());
    bytes.append(reinterpret_cast<char*>(stored), small[0].header.toStored(stored));
    bytes.append(reinterpret_cast<const char*>(data), small[0].header.packedSize());
    const auto description = ArchiveDescription::make(kBannerCreated, "T", 2);
    bytes.append(reinterpret_cast<const char*>(description.bytes.data()), kDescriptionSize);
    writeFileBytes(path, bytes);

    ArchiveFixture f;
    // Opening at place 1 makes the small entry current, so the large one is never loaded into the
    // text buffer.
    ASSERT_TRUE(f.open(path, 1));
    EXPECT_EQ(f.currentText(), "klein");
    // A change to the other entry forces a real rewrite. Without it, saving would write nothing
    // and the large entry would survive untested.
    f.state.changeEntry(1, [](EntryRecord& r) { r.header.setAuthor("neu"); });
    f.state.markChanged();
    ASSERT_TRUE(saveArchive(f.state));
    f.told(closeArchive(f.state));
    const std::string after = readFileBytes(path);
    EXPECT_NE(after.find(big), std::string::npos);
}

}  // namespace
}  // namespace snibox

namespace snibox {
namespace {

TEST(MoveEntry, TakesTheTargetsPlaceAndRenumbers) {
    testing::TempDir dir(true);
    testing::writeArchive(dir.file("A.SWG"), {"1", "2", "3", "4", "5"});
    struct Case {
        std::size_t from, to;
        std::string order;  // subjects' last digits in index order afterwards
    };
    // The entry is taken out first and then inserted so that it ends up at index "to". Moving 0 to
    // 3 turns 12345 into 23415, moving 4 to 1 gives 15234, and moving 2 to 2 changes nothing.
    for (const Case& c : {Case{0, 3, "23415"}, Case{4, 1, "15234"}, Case{2, 2, "12345"}}) {
        testing::ArchiveFixture f;
        ASSERT_TRUE(f.open(dir.file("A.SWG"), 2));  // entry 3 is current
        moveEntry(f.state, c.from, c.to);
        std::string order;
        // The subjects are "Eintrag 1" to "Eintrag 5", so the last character identifies an entry.
        // This works only with fewer than ten entries.
        for (const auto& r : f.state.entryIndex) order += r.header.subject().back();
        EXPECT_EQ(order, c.order) << c.from << "->" << c.to;
        for (std::size_t i = 0; i < f.state.entryIndex.size(); ++i) {
            EXPECT_EQ(f.state.entryIndex[i].number, i + 1);
            EXPECT_EQ(f.state.entryIndex[i].displayLine.substr(0, 4), Cp437Text("   " + std::to_string(i + 1)));
        }
        // The current entry is followed by identity, not by position: after moving 0 to 3,
        // "Eintrag 3" is at index 1 and has number 2.
        EXPECT_EQ(f.state.entryIndex[f.state.currentIndex].header.subject(), "Eintrag 3"_cp437);
        // The current entry's number is its record's new one, in the header view too.
        EXPECT_EQ(f.state.currentNumber, f.state.currentIndex + 1);
        EXPECT_EQ(f.state.display.number, Cp437Text(std::to_string(f.state.currentIndex + 1)));
        // Moving an entry onto its own place must not mark the archive as changed, or closing
        // would rewrite it for nothing.
        EXPECT_EQ(f.state.archiveChanged, c.from != c.to);
    }
}

}  // namespace
}  // namespace snibox
