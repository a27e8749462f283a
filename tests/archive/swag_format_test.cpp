/*
 * Checks the byte layout of a stored entry header and of the archive description, plus the date
 * text and flag columns derived from them. Most header tests build an EntryHeader with
 * forNewEntry, then inspect it through its accessors or as raw bytes from toStored. The reading
 * test feeds such bytes back through fromStored. Nothing is shared between the tests, so their
 * order does not matter.
 */
#include "archive/swag_format.h"

#include <gtest/gtest.h>

#include <numeric>

namespace snibox {
namespace {

// std::tm counts years from 1900 and months from 0, so 7 March 1996 becomes 96, 2, 7. The time of
// day stays zero, which lets the tests see that a header's 03:00 does not come from here.
std::tm day(int year, int month, int mday) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = mday;
    return t;
}

TEST(EntryHeader, StoredLengthFollowsTheSourceAndTheCrcStandsAtOffsetSize) {
    struct Case {
        std::string source;
        std::size_t size;
    };
    // The size is 187 plus the source length: 187 + 0, 187 + 10 and 187 + 68 = 255, the largest
    // value one size byte can hold.
    for (const Case& c : {Case{"", 187}, Case{"bearbeitet", 197}, Case{std::string(68, 'q'), 255}}) {
        EntryHeader h = EntryHeader::forNewEntry("S", "A", "K", Cp437View(c.source), 0, day(1996, 3, 7));
        h.setCrc(0xBEEF);
        std::uint8_t stored[kHeaderRecordSize];
        // The size byte leaves out the two CRC bytes, so it doubles as the CRC's offset, low byte
        // first. The longest case writes 255 + 2 = 257 bytes, and the buffer must hold them all.
        ASSERT_EQ(h.toStored(stored), c.size + 2) << c.source;
        EXPECT_EQ(stored[0], c.size);
        EXPECT_EQ(stored[c.size], 0xEF);
        EXPECT_EQ(stored[c.size + 1], 0xBE);
        // The checksum byte covers everything after itself, CRC included, modulo 256. The CRC
        // therefore has to be set before toStored works out the sum.
        const unsigned sum = std::accumulate(stored + 2, stored + c.size + 2, 0u);
        EXPECT_EQ(stored[1], sum & 0xFF);
    }
}

TEST(EntryHeader, LongSourceKeepsItsLastSixtyEightCharacters) {
    // The path has 18 + 80 + 9 = 107 characters. The cut takes them from the front, so 59 of the x
    // and the file name survive and the size stays at 255.
    const std::string path = "/home/user/pascal/" + std::string(80, 'x') + "/ENDE.PAS";
    EntryHeader h = EntryHeader::forNewEntry("S", "A", "K", Cp437View(path), 0, day(1996, 3, 7));
    EXPECT_EQ(h.size(), 255);
    EXPECT_EQ(h.source(), Cp437View(path.substr(path.size() - 68)));
}

TEST(EntryHeader, ForeignReservedBytesDropTheFlagsOnReading) {
    EntryHeader original = EntryHeader::forNewEntry("S", "A", "K", "X.PAS", 10, day(1996, 3, 7));
    original.setFlags(efMarked | efCompiled);
    original.setCrc(0x1234);
    std::uint8_t stored[kHeaderRecordSize] = {};
    original.toStored(stored);
    // The flags are trusted only while the reserved bytes are zero. One foreign value clears the
    // flags and all three bytes from 21 to 23, but the CRC is still read.
    stored[22] = 7;  // another program's use of the reserved bytes

    const EntryHeader read = EntryHeader::fromStored(stored, sizeof stored);
    EXPECT_EQ(read.flags(), 0);
    EXPECT_EQ(read.bytes[21] | read.bytes[22] | read.bytes[23], 0);
    EXPECT_EQ(read.crc(), 0x1234);

    const EntryHeader clean = EntryHeader::fromStored(
        [&] {
            // Same buffer, with only the foreign byte put back to zero: the flags return, which
            // shows that they were in the stored bytes all along.
            stored[22] = 0;
            return stored;
        }(),
        sizeof stored);
    EXPECT_EQ(clean.flags(), efMarked | efCompiled);
}

TEST(EntryHeader, NewEntryIsDatedTodayAtThreeAndStoredUncompressed) {
    const EntryHeader h = EntryHeader::forNewEntry("Betreff", "Autor", "KEYS", "A.PAS", 1234, day(2026, 12, 22));
    EXPECT_EQ(h.method(), "-sw0-"_cp437);
    EXPECT_EQ(h.packedSize(), 1234u);
    EXPECT_EQ(h.unpackedSize(), 1234u);
    EXPECT_EQ(formatDateText(h.dateTime()), "22.12.26 (03:00)");
    EXPECT_EQ(h.flags(), 0);
    EXPECT_EQ(h.subject(), "Betreff"_cp437);
}

TEST(EntryHeader, TextFieldsAreCutToTheirCapacity) {
    EntryHeader h;
    h.setSubject(Cp437Text(50, 's'));
    h.setAuthor(Cp437Text(50, 'a'));
    h.setSearchKeys(Cp437Text(90, 'k'));
    EXPECT_EQ(h.subject().size(), 40u);
    EXPECT_EQ(h.author().size(), 35u);
    EXPECT_EQ(h.searchKeys().size(), 70u);
    // The accessor has to limit the length byte to the field's capacity: 200 is read as 40.
    h.bytes[hdr::kSubject] = 200;  // a damaged length byte never reads past the field
    EXPECT_EQ(h.subject().size(), 40u);
}

TEST(DateText, TwoDigitsEachAndTheYearsLastTwo) {
    DosDateTime when;
    when.year = 1996;
    when.month = 3;
    when.day = 7;
    when.hour = 14;
    when.minute = 5;
    EXPECT_EQ(formatDateText(when), "07.03.96 (14:05)");
    // The packed date and time must give back the full year, although the text shows only its last
    // two digits.
    const DosDateTime back = DosDateTime::unpack(when.packedDate(), when.packedTime());
    EXPECT_EQ(back.year, 1996);
    EXPECT_EQ(back.minute, 5);
    when.year = 2003;
    EXPECT_EQ(formatDateText(when).substr(0, 8), "07.03.03");
}

TEST(FlagColumns, EachColumnShowsItsStrongerFlag) {
    struct Case {
        std::uint8_t flags;
        std::string shown;
    };
    // When two flags share a column, one wins: deleted over added, extracted over extracted
    // earlier, compiled over failed. The literal after \x10 is split because the E would otherwise
    // be read as another hex digit.
    for (const Case& c : {Case{0, "     "},
                          Case{efMarked | efEdited | efExtracted,
                               "\x10"
                               "E X "},
                          Case{efDeleted | efAdded, "  -  "},
                          Case{efAdded, "  +  "},
                          Case{efExtracted | efExtractedEarlier, "   X "},
                          Case{efExtractedEarlier, "   x "},
                          Case{efCompiled | efCompileFailed, "    C"},
                          Case{efCompileFailed, "    ?"}}) {
        const auto columns = flagColumns(c.flags);
        EXPECT_EQ(std::string(columns.begin(), columns.end()), c.shown) << int(c.flags);
    }
}

TEST(ArchiveDescription, ZeroFilledWithBannerSubjectAndCount) {
    // 300 does not fit into one byte, so a count cut to eight bits would come back as 44.
    const ArchiveDescription d = ArchiveDescription::make(kBannerModified, "Thema", 300);
    EXPECT_EQ(d.bytes[0], 0);
    EXPECT_EQ(d.banner(), kBannerModified);
    EXPECT_EQ(d.subject(), "Thema"_cp437);
    EXPECT_EQ(d.entryCount(), 300);
    EXPECT_TRUE(d.hasSwagBanner());
    // From offset 68, which is 63 plus the five letters of the subject, to the end at 127 no
    // leftover bytes may remain.
    for (std::size_t i = 63 + 5; i < 128; ++i) EXPECT_EQ(d.bytes[i], 0) << i;
    EXPECT_EQ(kBannerCreated.find("  created"), 36u);
}

}  // namespace
}  // namespace snibox
