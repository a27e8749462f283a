#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

class Navigation : public ::testing::Test {
protected:
    void load(std::string_view text) { ASSERT_TRUE(model.loadText(text)); }
    EditorState state;
    TestModel model{state};
};

// a0 b1 CR2 LF3 c4 d5 CR6 e7 f8 CR9 LF10, length 11: a CR LF, a lone CR and a last
// empty line.
constexpr std::string_view kMixedEnds = "ab\r\ncd\ref\r\n";

TEST_F(Navigation, CharacterStepsTreatCrLfAsOneStep) {
    load(kMixedEnds);
    struct Case {
        std::size_t p, next, prev;
    };
    const Case cases[] = {
        {0, 1, 0},
        {1, 2, 0},
        {2, 4, 1},
        {4, 5, 2},
        {6, 7, 5},
        {7, 8, 6},
        {9, 11, 8},
        {11, 11, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.nextChar(c.p), c.next) << "nextChar " << c.p;
        EXPECT_EQ(model.prevChar(c.p), c.prev) << "prevChar " << c.p;
    }
}

TEST_F(Navigation, LoneCrEndsALineLikeCrLf) {
    load(kMixedEnds);
    EXPECT_EQ(model.lineCount(), 4);
    struct Case {
        std::size_t p, start, end;
    };
    const Case cases[] = {
        {0, 0, 2},
        {2, 0, 2},
        {4, 4, 6},
        {5, 4, 6},
        {7, 7, 9},
        {8, 7, 9},
        {11, 11, 11},
        {3, 3, 6},  // between CR and LF: a line never starts after the position asked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.lineStart(c.p), c.start) << "lineStart " << c.p;
        EXPECT_EQ(model.lineEnd(c.p), c.end) << "lineEnd " << c.p;
    }
    const std::size_t starts[] = {0, 4, 7, 11};
    for (int line = 0; line < 4; ++line) EXPECT_EQ(model.lineAt(line), starts[line]);
    EXPECT_EQ(model.lineAt(9), 11u);
    EXPECT_EQ(model.nextLine(4), 7u);
    EXPECT_EQ(model.prevLine(7), 4u);
    EXPECT_EQ(model.prevLine(4), 0u);
}

TEST_F(Navigation, ColumnsExpandTabsToMultiplesOfEight) {
    load("a\tb\tc\r\nx");
    // charPos: the column of each position of the first line.
    const int columns[] = {0, 1, 8, 9, 16, 17};
    for (std::size_t p = 0; p < 6; ++p) EXPECT_EQ(model.charPos(0, p), columns[p]) << p;
    // charPtr: the position reaching a column; a tab that jumps past it stays after.
    struct Case {
        int column;
        std::size_t p;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 1}, {8, 2}, {9, 3}, {10, 3}, {16, 4}, {17, 5}, {200, 5}};
    for (const Case& c : cases) EXPECT_EQ(model.charPtr(0, c.column), c.p) << c.column;
}

TEST_F(Navigation, LineMoveKeepsTheColumnAndStopsAtTheEnds) {
    load("abcdef\r\nab\r\nabcdefgh");      // line starts 0, 8, 12
    EXPECT_EQ(model.lineMove(5, 1), 10u);  // line 1 is shorter: its end
    EXPECT_EQ(model.lineMove(5, 2), 17u);  // column 5 of line 2
    EXPECT_EQ(model.lineMove(5, 9), 17u);  // stops at the last line
    EXPECT_EQ(model.lineMove(17, -2), 5u);
    EXPECT_EQ(model.lineMove(3, -1), 3u);  // already on the first line
    load("\tx\r\nabcdefghij");
    EXPECT_EQ(model.lineMove(1, 1), 4u + 8u);  // column 8, after the tab
    EXPECT_EQ(model.lineMove(4 + 5, -1), 0u);  // column 5 lies inside the tab
}

TEST_F(Navigation, WordStopsSeparateWordsPunctuationAndBlanks) {
    // f0 .. r6 ,7 ' '8 b9 a z11 (12 q13 u x15 )16 ' '17 ' '18 ü19 CR20 LF21 n22
    load("foo_bar, baz(qux)  \x81\r\nnext");
    struct Case {
        std::size_t from, to;
    };
    const Case forward[] = {
        {0, 7}, {3, 7}, {7, 9}, {9, 12}, {12, 13}, {13, 16}, {16, 19}, {19, 22}, {22, 26}, {26, 26}};
    for (const Case& c : forward) EXPECT_EQ(model.nextWord(c.from), c.to) << "next " << c.from;
    const Case backward[] = {{26, 22}, {22, 19}, {19, 13}, {13, 9}, {9, 0}, {5, 0}, {0, 0}};
    for (const Case& c : backward) EXPECT_EQ(model.prevWord(c.from), c.to) << "prev " << c.from;
}

TEST_F(Navigation, FormatLineExpandsTabsAndMarksTheSelection) {
    load("a\tb\r\nc");
    model.setSelect(1, 2, false);  // the tab
    auto row = [](const std::vector<DrawCell>& cells) {
        std::string chars, marks;
        for (const DrawCell& cell : cells) {
            chars.push_back(static_cast<char>(cell.ch));
            marks.push_back(cell.selected ? '#' : '.');
        }
        return chars + "/" + marks;
    };
    EXPECT_EQ(row(model.formatLine(0, 12)), "a       b   /.#######....");
    // The selected line end colours the rest of its row.
    model.setSelect(2, 5, false);
    EXPECT_EQ(row(model.formatLine(0, 12)), "a       b   /........####");
    EXPECT_EQ(row(model.formatLine(5, 3)), "c  /...");
    // Scrolled sideways: the columns from the offset on.
    model.setViewSize(6, 2);
    model.scrollTo(4, 0);
    EXPECT_EQ(model.delta().x, 4);
    model.setSelect(1, 2, false);
    EXPECT_EQ(row(model.formatLine(0, 6)), "    b /####..");
}

TEST_F(Navigation, PositionAtMapsViewCellsThroughTheScrollOffset) {
    load("0123456789\r\n\tab\r\nxyz");
    model.setViewSize(4, 2);
    EXPECT_EQ(model.positionAt({2, 0}), 2u);
    EXPECT_EQ(model.positionAt({3, 1}), 12u);  // inside the tab: before it
    EXPECT_EQ(model.positionAt({0, 9}), 17u);  // below the text: the last line
    model.scrollTo(8, 1);
    EXPECT_EQ(model.positionAt({1, 0}), 14u);  // column 9 of line 1
}

TEST_F(Navigation, FindFromHonoursCaseAndWholeWords) {
    load("Foo foo_bar fOO. xfoo \x8E\x84");
    constexpr std::uint16_t kCase = EditorFlag::caseSensitive;
    constexpr std::uint16_t kWhole = EditorFlag::wholeWordsOnly;
    struct Case {
        std::string_view pattern;
        std::uint16_t options;
        std::size_t from;
        std::optional<std::size_t> found;
    };
    const Case cases[] = {
        {"foo", 0, 0, 0},
        {"foo", kCase, 0, 4},
        {"foo", kWhole, 1, 12},  // foo_bar and xfoo are parts of words
        {"foo", kCase | kWhole, 0, std::nullopt},
        {"FOO.", 0, 0, 12},
        {"", 0, 0, std::nullopt},
        {"\x84\x84", 0, 0, std::nullopt},  // umlauts are compared exactly
        {"\x8E\x84", kWhole, 0, 22},       // ending at the text end
        {"xfoo \x8E\x84!", 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.findFrom(c.from, c.pattern, c.options), c.found) << c.pattern << " options " << c.options;
    }
}

}  // namespace
}  // namespace snibox::testing
