// The two tests of the search, the folding of the search text, the result names and the
// progress bar's cells.
#include <gtest/gtest.h>

#include <random>

#include "archive/swag_format.h"
#include "platform/text_case.h"
#include "search/result_name.h"
#include "search/search_request.h"
#include "search/text_match.h"
#include "search/ui/progress_bar.h"

namespace snibox {
namespace {

bool found(std::string_view text, std::string_view search) {
    return matchText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), search);
}

TEST(TextMatch, FoldsOnlyAsciiLettersOfTheText) {
    struct Case {
        const char* text;
        const char* search;  // folded already
        bool found;
    } cases[] = {
        {"xx ABC yy", "ABC", true},
        {"xx Abc yy", "ABC", true},
        {"xx aBc yy", "ABC", true},
        {"xx abd yy", "ABC", false},
        {"sch\x84tzen", "SCH\x84TZEN", true},   // the small umlaut finds itself
        {"SCH\x8ETZEN", "SCH\x84TZEN", false},  // but not its capital
        {"sch\x84tzen", "SCH\x8ETZEN", false},
        {"begin end", " END", true},  // a leading blank is a byte like any other
        {"begin\tend", " END", false},
        {"[x]", "[X]", true},
        {"{x}", "[X]", false},  // brackets are no letters
        {"@", "`", false},
        {"AB", "ABC", false},     // shorter than the search text
        {"anything", "", false},  // an empty search text never matches
        {"", "A", false},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.text, c.search), c.found) << c.text << " / " << c.search;
}

// The vectorised scan against the plain rule, on random texts with matches at every
// offset, near the ends and across the blocks the scan reads.
TEST(TextMatch, AgreesWithThePlainRuleEverywhere) {
    std::mt19937 random(16);
    const std::string alphabet =
        "abAB \x84\x8E"
        "cC";
    auto plain = [](std::string_view text, std::string_view search) {
        if (search.empty() || text.size() < search.size()) return false;
        for (std::size_t i = 0; i + search.size() <= text.size(); ++i) {
            bool all = true;
            for (std::size_t k = 0; k < search.size() && all; ++k) all = asciiUpper(text[i + k]) == search[k];
            if (all) return true;
        }
        return false;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 70, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        std::string search(1 + random() % 5, ' ');
        for (char& c : search) c = alphabet[random() % alphabet.size()];
        search = foldSearchText(Cp437View(search)).bytes();
        ASSERT_EQ(found(text, search), plain(text, search)) << text << " / " << search;
    }
}

TEST(KeyMatch, LooksAtTheFirst25CharactersExactly) {
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXY,MOUSE";     // MOUSE starts at the 27th
    EXPECT_TRUE(matchKeysText(keys, "ABCDEFGHIJKLMNOPQRSTUVWXY"));  // 25 characters
    EXPECT_TRUE(matchKeysText(keys, "XY"));
    EXPECT_FALSE(matchKeysText(keys, "MOUSE"));
    EXPECT_FALSE(matchKeysText("mouse", "MOUSE"));  // lower-case keys are not found
    EXPECT_FALSE(matchKeysText("MOUSE", ""));
    EntryHeader header;
    header.setSearchKeys("GRAPHICS,MOUSE");
    EXPECT_TRUE(matchKeys(header, "MOUSE"));
    EXPECT_FALSE(matchKeys(header, "MAUS"));
}

TEST(SearchRequest, FoldsOnlyAToZ) {
    EXPECT_EQ(foldSearchText("abc xyz \x84\x94\x81 {}"_cp437).bytes(), "ABC XYZ \x84\x94\x81 {}");
    EXPECT_EQ(searchTitle("MAUS"), "Suche nach: \"MAUS\""_cp437);
}

TEST(ResultName, TakenAndStoredNames) {
    struct Case {
        const char* typed;
        const char* file;
    } cases[] = {
        {"abc", "!abc.SWG"},
        {"abcdefgh", "!abcdefg.SWG"},  // of abcdefghij only 8 characters can be typed
        {"", "!grepswg.SWG"},
        {" abc", "!grepswg.SWG"},  // sorts before "!"
        {"\x01x", "!grepswg.SWG"},
        {"!mine", "!mine.SWG"},
        {"!", "!.SWG"},
        {"\x8Erger", "!\x8Erger.SWG"},  // bytes above 127 sort after "!"
    };
    for (const Case& c : cases) EXPECT_EQ(resultFileName(takenResultName(c.typed)), c.file) << c.typed;
}

TEST(ProgressBar, FullAndHalfCells) {
    struct Case {
        int width;
        std::uint32_t current, total;
        int full;
        bool half;
    } cases[] = {
        {53, 1, 2, 26, true},
        {53, 2, 2, 53, false},
        {53, 0, 2, 0, false},
        {10, 1, 3, 3, false},  // 3.33: 6 halves are not more than 2 * 3
        {10, 1, 6, 1, true},   // 1.67: 3 halves
        {53, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ProgressCells cells = progressCells(c.width, c.current, c.total);
        EXPECT_EQ(cells.full, c.full) << c.width << " " << c.current << "/" << c.total;
        EXPECT_EQ(cells.half, c.half) << c.width << " " << c.current << "/" << c.total;
    }
}

}  // namespace
}  // namespace snibox
