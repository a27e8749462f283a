// The open archive's state changes only through named operations, and each keeps the
// invariants between the fields: the bounds of the marked entries, the display copies of
// the current entry, "changed", and the current entry against the list's focus.
#include <gtest/gtest.h>

#include <stdexcept>

#include "archive/archive_test_support.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::TempDir;
using testing::writeArchive;

struct OpenedFixture : ArchiveFixture {
    TempDir dir{true};
    OpenedFixture() {
        writeArchive(dir.file("A.SWG"), {"1", "2", "3", "4", "5"});
        EXPECT_TRUE(open(dir.file("A.SWG")));
    }
};

TEST(ArchiveState, TheMarkedBoundsFollowEveryChangeOfAMarkAlsoAFailedOne) {
    OpenedFixture f;
    f.state.changeEntryFlags(3, efMarked, 0);
    EXPECT_EQ(f.state.firstMarked, 4);
    EXPECT_EQ(f.state.lastMarked, 4);
    f.state.changeEntryFlags(1, efMarked, 0);
    EXPECT_EQ(f.state.firstMarked, 2);
    f.state.changeEntryFlags(1, 0, efMarked);
    f.state.changeEntryFlags(3, 0, efMarked);
    EXPECT_EQ(f.state.firstMarked, kNoMarkedEntry);
    EXPECT_EQ(f.state.lastMarked, 0);

    // A search that fails half-way leaves the marks it set, counted.
    EXPECT_THROW(f.state.changeMarks([](EntryIndex& index) {
        setFlag(index[2], efMarked);
        throw std::runtime_error("halb fertig");
    }),
                 std::runtime_error);
    EXPECT_EQ(f.state.firstMarked, 3);
    EXPECT_EQ(f.state.lastMarked, 3);
    EXPECT_FALSE(f.state.archiveChanged) << "marks are a change only with StoreMarks";
    f.state.storedMarksChanged(false);
    EXPECT_FALSE(f.state.archiveChanged);
    f.state.storedMarksChanged(true);
    EXPECT_TRUE(f.state.archiveChanged);
}

TEST(ArchiveState, HeaderChangesReachTheListTextsAndTheCurrentEntrysDisplayCopies) {
    OpenedFixture f;
    f.told(goToEntry(f.state, std::uint16_t{2}));
    f.state.changeCurrentHeader("Neuer Betreff", "Neuer Autor", "NEU");
    EXPECT_EQ(f.state.display.subject.substr(0, 13), "Neuer Betreff"_cp437);
    EXPECT_EQ(f.state.display.author.substr(0, 11), "Neuer Autor"_cp437);
    EXPECT_EQ(f.state.entryIndex[1].header.subject().substr(0, 13), "Neuer Betreff"_cp437);
    EXPECT_TRUE(f.state.archiveChanged);

    // Another entry's header leaves the display copies alone.
    const DisplayCopies before = f.state.display;
    f.state.changeEntry(4, [](EntryRecord& r) { r.header.setSubject("Anderer"); });
    EXPECT_EQ(f.state.display.subject, before.subject);
    f.state.changeEntry(1, [](EntryRecord& r) { r.header.setSearchKeys("ZWEI"); });
    EXPECT_EQ(f.state.display.searchKeys.substr(0, 4), "ZWEI"_cp437);
}

TEST(ArchiveState, TheListsFocusMovesTheNumberNotTheLoadedEntry) {
    OpenedFixture f;
    f.state.focusEntry(3);
    EXPECT_EQ(f.state.currentNumber, 4);
    ASSERT_NE(f.state.currentRecord(), nullptr);
    EXPECT_EQ(f.state.currentRecord()->number, 1) << "the text loaded is still entry 1's";
    EXPECT_EQ(f.currentText(), "1");
    f.told(goToEntry(f.state, EntrySelector::NextUndeleted));  // moves on from the focus
    EXPECT_EQ(f.state.currentRecord()->number, 5);
    EXPECT_EQ(f.currentText(), "5");
    f.state.focusEntry(99);  // no such place: nothing moves
    EXPECT_EQ(f.state.currentNumber, 5);
}

}  // namespace
}  // namespace snibox
