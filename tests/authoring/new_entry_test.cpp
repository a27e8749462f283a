// A new entry at the end of an open archive: its header, its place, the working file,
// and what saving makes of it.
#include "authoring/new_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "archive/archive_reader.h"
#include "archive/entry_packing.h"
#include "platform/io_error.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::TempDir;

// Unlike a bare date, this one carries 17:42. A header that took over the time of day would
// therefore not show the expected 03:00.
std::tm day(int year, int month, int dayOfMonth) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = dayOfMonth;
    t.tm_hour = 17;
    t.tm_min = 42;
    return t;
}

// Writes an archive with two entries and opens it on the first. The member order matters: buffers
// and events must exist before state, which is built from them, and they are destroyed after it.
struct OpenTwoEntries {
    TempDir dir{true};
    EntryBuffers buffers;
    ArchiveEvents events;
    ArchiveState state{buffers, events};

    OpenTwoEntries() {
        std::vector<NewEntry> entries(2);
        for (std::size_t i = 0; i < 2; ++i) {
            // Each text is six bytes long, matching the length of 6 given to the header.
            entries[i].text = "Text " + std::to_string(i + 1);
            entries[i].header = EntryHeader::forNewEntry("Eintrag", "Autor", "KEY", "A.PAS", 6, day(1996, 3, 7));
        }
        auto codec = std::make_unique<LzhufCodec>();
        // The ASSERT macros cannot be used in a constructor, so a failure here does not stop the
        // test. A test that depends on the open archive has to check archiveOpen itself.
        EXPECT_TRUE(writeNewArchive(dir.file("A.SWG"), "Thema", entries, *codec).ok());
        state.setArchivePath(dir.file("A.SWG"));
        state.setWorkingFilePath(dir.file("~neu~.$$$"));
        EXPECT_TRUE(openArchive(state, 0).messages.empty());
    }
    // Puts text where a file read would have left it, overwriting the current entry's text. It
    // does not set textLength, so the length has to be handed to addNewEntry, and the text must
    // fit the buffer.
    void putText(const std::string& text) { std::memcpy(buffers.text.data(), text.data(), text.size()); }
    std::string currentText() const {
        return std::string(reinterpret_cast<const char*>(state.text()), state.textLength);
    }
};

TEST(NewEntry, HeaderCarriesTheRecordTodayAtThreeAndTheSource) {
    // Only the keys are set, so the subject and author expected below are the record's defaults.
    HeaderRecord record;
    record.keys = Cp437Text("KEYS");
    const EntryHeader h = newEntryHeader(record, "/home/ich/quellen/MAUS.PAS", 1234, day(2026, 12, 22));
    EXPECT_EQ(h.subject(), "My best piece of code"_cp437);
    EXPECT_EQ(h.author(), "Quirlbach"_cp437);
    EXPECT_EQ(h.searchKeys(), "KEYS"_cp437);
    EXPECT_EQ(h.source(), "/home/ich/quellen/MAUS.PAS"_cp437);
    // The path has 26 characters, added to the fixed 187.
    EXPECT_EQ(h.size(), 187 + 26);
    EXPECT_EQ(h.packedSize(), 1234u);
    EXPECT_EQ(h.unpackedSize(), 1234u);
    EXPECT_EQ(formatDateText(h.dateTime()), "22.12.26 (03:00)");
    EXPECT_EQ(h.dateTime().second, 0);
    // newEntryHeader sets the added flag itself, whereas a header straight from forNewEntry has no
    // flags.
    EXPECT_EQ(h.flags(), efAdded);
}

TEST(NewEntry, GoesToTheEndAndIsCompressedBySaving) {
    OpenTwoEntries f;
    ASSERT_TRUE(f.state.archiveOpen);
    std::string text = "program Neu;\r\nbegin\r\n";
    // The repeated lines give the compression something to shrink, which the later check that the
    // entry is no longer stored plainly relies on.
    for (int i = 0; i < 20; ++i) text += "  WriteLn('Hallo, Welt!');\r\n";
    text += "end.\r\n";
    f.putText(text);
    HeaderRecord record;
    const EntryHeader h = newEntryHeader(
        record, Cp437View(f.dir.file("NEU.PAS")), static_cast<std::uint16_t>(text.size()), day(2024, 5, 1));
    ASSERT_EQ(addNewEntry(f.state, h, static_cast<std::uint16_t>(text.size())).result, NewEntryResult::Added);
    // The new entry's number is already current at this point. Going to it must load its text and
    // fill the display fields without any message.
    EXPECT_TRUE(goToEntry(f.state, f.state.currentNumber).messages.empty());

    ASSERT_EQ(f.state.entryIndex.size(), 3u);
    const EntryRecord& added = f.state.entryIndex.back();
    EXPECT_EQ(added.number, 3);
    EXPECT_TRUE(added.inWorkingFile);
    EXPECT_EQ(f.state.currentNumber, 3);
    EXPECT_EQ(f.state.lastNumber, 3);
    EXPECT_EQ(f.state.lastUndeleted, 3);
    EXPECT_TRUE(f.state.archiveChanged);
    EXPECT_EQ(f.currentText(), text);
    EXPECT_EQ(f.state.display.subject, "My best piece of code"_cp437);
    EXPECT_EQ(f.state.display.number, "3"_cp437);

    ASSERT_TRUE(saveArchive(f.state));
    // Scanning the saved file and unpacking entry 3 proves the whole way through: from the working
    // file through compression and back to the same text.
    BinaryFile file(f.dir.file("A.SWG"), BinaryFile::Mode::Read);
    const ArchiveScan scan = scanArchive(file);
    ASSERT_FALSE(scan.error);
    ASSERT_EQ(scan.entries.size(), 3u);
    const EntryHeader& saved = scan.entries[2].header;
    EXPECT_EQ(saved.flags(), 0);  // "+" lasts only until saving
    EXPECT_FALSE(saved.isStored());
    auto codec = std::make_unique<LzhufCodec>();
    EXPECT_EQ(readEntryText(file, scan.entries[2], *codec).text, text);
}

TEST(NewEntry, AnEmptyTextIsAnEntryToo) {
    OpenTwoEntries f;
    // The length 0 is given twice, in the header and as the argument, and the two have to agree.
    ASSERT_EQ(addNewEntry(f.state, newEntryHeader(HeaderRecord{}, "LEER.PAS", 0, day(2024, 5, 1)), 0).result,
              NewEntryResult::Added);
    EXPECT_TRUE(goToEntry(f.state, f.state.currentNumber).messages.empty());
    EXPECT_EQ(f.state.currentNumber, 3);
    EXPECT_EQ(f.state.textLength, 0);
    EXPECT_EQ(f.state.display.textLength, "0"_cp437);
}

TEST(NewEntry, AWorkingFileThatCannotBeWrittenLeavesTheArchiveAsItWas) {
    OpenTwoEntries f;
    f.state.setWorkingFilePath(f.dir.file("fehlt/~neu~.$$$"));
    // This overwrites the text of entry 1 in the shared buffer. A failed addNewEntry must
    // therefore bring that text back, and its length too: 6 bytes, not the 12 of the refused text.
    f.putText("fremder Text");
    // The error comes back as the outcome's last message, after nothing else to say.
    const NewEntryOutcome refused =
        addNewEntry(f.state, newEntryHeader(HeaderRecord{}, "X.PAS", 12, day(2024, 5, 1)), 12);
    EXPECT_EQ(refused.result, NewEntryResult::Failed);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].kind, ArchiveMessageKind::IoFailure);
    EXPECT_NE(refused.messages[0].path.find("fehlt/"), std::string::npos);
    EXPECT_FALSE(refused.messages[0].detail.empty());
    // Nothing may be half done: the index, the numbers and the change mark keep their values from
    // before the call.
    EXPECT_EQ(f.state.entryIndex.size(), 2u);
    EXPECT_EQ(f.state.currentNumber, 1);
    EXPECT_EQ(f.state.lastNumber, 2);
    EXPECT_EQ(f.state.lastUndeleted, 2);
    EXPECT_FALSE(f.state.archiveChanged);
    EXPECT_EQ(f.currentText(), "Text 1");  // the current entry's text is back
}

}  // namespace
}  // namespace snibox
