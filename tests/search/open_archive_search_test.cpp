// The search in the open archive: the three passes under the three conditions.
#include <gtest/gtest.h>

#include "archive/open_archive.h"
#include "search/open_archive_search.h"
#include "search_test_support.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::EntrySpec;
using testing::TempDir;

// Searches an open archive of five entries and checks which of them end up marked and how many
// hits are reported. Setup writes and opens the archive before each test, and teardown closes it.
// Tests set the marks from a string with one letter per entry, run a search and compare the marks
// as such a string. The state is built from the buffers and the events, so these have to stay
// declared before it.
class OpenArchiveSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // 1: keys MAUS; 2: text maus; 3: neither; 4: keys and text; 5: text only, long
        // enough to be compressed.
        testing::writeArchive(dir.file("T.SWG"),
                              {{"program a;", "MAUS,TEST"},
                               {"uses Maus; begin end.", "OTHER"},
                               {"nothing here", "OTHER"},
                               {"the MAUS again", "MAUS"},
                               {std::string(3000, 'x') + "mAuS" + std::string(3000, 'y'), ""}});
        state.setArchivePath(dir.file("T.SWG"));
        ASSERT_TRUE(openArchive(state, 0).ok());
    }
    void TearDown() override { EXPECT_TRUE(closeArchive(state).ok()); }

    std::string marks() const {
        std::string m;
        for (const auto& r : state.entryIndex) m += hasFlag(r, efMarked) ? 'M' : '.';
        return m;
    }
    // The second argument of the call names the flags to set and the third those to clear, so a
    // dot removes an old mark. Entries beyond the end of the string keep theirs.
    void setMarks(const std::string& m) {
        for (std::size_t i = 0; i < m.size(); ++i)
            state.changeEntryFlags(i, m[i] == 'M' ? efMarked : 0, m[i] == 'M' ? 0 : efMarked);
    }
    OpenSearchResult search(SearchCondition condition, bool keysOnly = false, const char* text = "MAUS") {
        return searchOpenArchive(state, SearchRequest{Cp437Text(std::string(text)), keysOnly, false, condition});
    }

    TempDir dir{true};  // the working file lives in the current directory
    EntryBuffers buffers;
    ArchiveEvents events;
    ArchiveState state{buffers, events};
};

TEST_F(OpenArchiveSearch, NewMarksExactlyTheMatches) {
    // The mark is on the one entry that does not match, so a new search has to take it away.
    setMarks("..M..");
    // The first text, "program a;", is exactly ten bytes long. It is copied beforehand because the
    // search has to read other texts as well.
    const std::string textBefore(reinterpret_cast<const char*>(state.text()), 10);
    const auto result = search(SearchCondition::New);
    EXPECT_EQ(result.outcome, OpenSearchOutcome::Found);
    EXPECT_EQ(result.hitCount, 4u);
    EXPECT_EQ(marks(), "MM.MM");
    // Entries are numbered from 1 here, while the index into entryIndex starts at 0.
    EXPECT_EQ(state.firstMarked, 1);
    EXPECT_EQ(state.lastMarked, 5);
    // The current entry's text stays in the text buffer.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.text()), 10), textBefore);
}

TEST_F(OpenArchiveSearch, KeysOnlyLeavesTheTexts) {
    const auto result = search(SearchCondition::New, true);
    // Entries 1 and 4 have the word in their keys; 2 and 5 have it in their texts alone.
    EXPECT_EQ(result.hitCount, 2u);
    EXPECT_EQ(marks(), "M..M.");
}

TEST_F(OpenArchiveSearch, ExtendingKeepsMarksAndCountsAKeyMatchAgain) {
    setMarks("M.M..");
    const auto result = search(SearchCondition::Extending);
    // Entry 1 is marked and its keys match: counted; entries 2, 4, 5 are new.
    EXPECT_EQ(result.hitCount, 4u);
    EXPECT_EQ(marks(), "MMMMM");
    // Entries 1 and 4 by their keys and 5 by its text make the three hits.
    setMarks(".M...");
    // A marked entry found by its text only is not counted again.
    EXPECT_EQ(search(SearchCondition::Extending).hitCount, 3u);
}

TEST_F(OpenArchiveSearch, NarrowingKeepsOnlyMarkedMatches) {
    // Of the marked entries 2, 3 and 5, the third does not match and loses its mark. Entries 1 and
    // 4 match but were not marked, so they stay out.
    setMarks(".MM.M");
    const auto result = search(SearchCondition::Narrowing);
    EXPECT_EQ(result.outcome, OpenSearchOutcome::Found);
    EXPECT_EQ(result.hitCount, 2u);
    EXPECT_EQ(marks(), ".M..M");
}

TEST_F(OpenArchiveSearch, NarrowingWithoutMarksOrMatchesLeavesNoMarks) {
    setMarks(".....");
    auto result = search(SearchCondition::Narrowing);
    EXPECT_EQ(result.outcome, OpenSearchOutcome::NoMarkedMatched);
    EXPECT_EQ(marks(), ".....");
    // Now there is a mark, but on an entry that does not match, and the outcome is the same.
    setMarks("..M..");
    result = search(SearchCondition::Narrowing);
    EXPECT_EQ(result.outcome, OpenSearchOutcome::NoMarkedMatched);
    EXPECT_EQ(marks(), ".....");
    EXPECT_EQ(state.firstMarked, kNoMarkedEntry);
}

TEST_F(OpenArchiveSearch, NothingFound) {
    // The old mark goes even though nothing is found.
    setMarks("M....");
    const auto result = search(SearchCondition::New, false, "KATZE");
    EXPECT_EQ(result.outcome, OpenSearchOutcome::NoneFound);
    EXPECT_EQ(marks(), ".....");
}

TEST_F(OpenArchiveSearch, EditedTextsInTheWorkingFileAreSearchedToo) {
    // The same entry is number 3 here and index 2 in storeEditedText.
    EXPECT_TRUE(goToEntry(state, std::uint16_t{3}).messages.empty());
    const std::string edited = "now a maus lives here";
    // The new text has to be in the buffer first, since storeEditedText is given only its length.
    std::copy(edited.begin(), edited.end(), buffers.text.begin());
    ASSERT_TRUE(storeEditedText(state, 2, static_cast<std::uint16_t>(edited.size())).ok());
    // The four matches from before and the edited third entry.
    EXPECT_EQ(search(SearchCondition::New).hitCount, 5u);
    EXPECT_EQ(marks(), "MMMMM");
}

}  // namespace
}  // namespace snibox
