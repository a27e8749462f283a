#include <gtest/gtest.h>

#include <sstream>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

std::string rep(std::size_t n, char c) { return std::string(n, c); }

struct WrapCase {
    std::string name;
    std::string before;  // marked text, right margin 72
    std::string typed;
    std::string after;
    bool wordTooLong = false;
    bool autoIndent = true;
    int viewWidth = 80;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, WrapsAtTheRightMargin) {
    const WrapCase& c = GetParam();
    EditorState state;
    DialogLog dialogs;
    dialogs.attach(state);
    TestModel model(state);
    model.autoIndent = c.autoIndent;
    model.setViewSize(c.viewWidth, 20);
    loadMarked(model, c.before);
    runKeys(model, c.typed);
    EXPECT_EQ(shown(model), c.after);
    if (c.wordTooLong) {
        EXPECT_EQ(dialogs.kinds, std::vector{EditorDialogKind::wordTooLong});
    } else {
        EXPECT_TRUE(dialogs.kinds.empty());
    }
}

const WrapCase kWrapCases[] = {
    // A blank typed in column 72 after a word ending in column 71: the word fits, the
    // blank becomes the line break.
    {"BlankAfterAWordAtTheMargin", rep(67, 'a') + " word|", " ", rep(67, 'a') + " word\r\n|"},
    {"BlankAfterALongWordAtTheMargin", "  " + rep(70, 'x') + "|", " ", "  " + rep(70, 'x') + "\r\n  |"},
    // A blank typed past the margin of a longer line stays after the moved word.
    {"BlankTypedPastTheMargin",
     rep(60, 'x') + " " + rep(20, 'y') + "|",
     " ",
     rep(60, 'x') + "\r\n" + rep(20, 'y') + " |"},
    {"LetterPushesItsWordDown", rep(67, 'a') + " word|", "s", rep(67, 'a') + "\r\nwords|"},
    {"SameInAViewScrolledSideways", rep(67, 'a') + " word|", "s", rep(67, 'a') + "\r\nwords|", false, true, 30},
    {"BreakCharacterStaysOnTheBrokenLine", rep(71, 'a') + "-|", "b", rep(71, 'a') + "-\r\nb|"},
    {"IndentationIsRepeated", "    " + rep(60, 'a') + " bbbbbbb|", "b", "    " + rep(60, 'a') + "\r\n    bbbbbbbb|"},
    {"NoIndentationWithoutAutoIndent",
     "    " + rep(60, 'a') + " bbbbbbb|",
     "b",
     "    " + rep(60, 'a') + "\r\nbbbbbbbb|",
     false,
     false},
    {"TabIndentation", "\t" + rep(56, 'a') + " bbbbbbb|", "b", "\t" + rep(56, 'a') + "\r\n\tbbbbbbbb|"},
    {"TypingInsideALongLine",
     rep(40, 'a') + " " + rep(39, 'b') + "|b",
     "c",
     rep(40, 'a') + "\r\n" + rep(39, 'b') + "c|b"},
    {"BlankLineBecomesANewLine", rep(72, ' ') + "|", " ", "\r\n|"},
    // No break before the margin: the typed character is taken back.
    {"WordTooLong", "first\r\n" + rep(72, 'x') + "|", "y", "first\r\n" + rep(72, 'x') + "|", true},
    {"WordTooLongOnTheFirstLine", rep(72, 'x') + "|", "y", rep(72, 'x') + "|", true},
    // The typed blank was already trimmed away: no other character is lost.
    {"BlankAfterAWordTooLong", rep(80, 'x') + "|", " ", rep(80, 'x') + "|", true},
    // The only break is the end of the indentation: the cursor goes there.
    {"OnlyBreakIsTheIndentation", "    " + rep(68, 'x') + "|", "y", "    |" + rep(68, 'x') + "y", true},
    {"LineOfTabs", rep(9, '\t') + "|", "\t", rep(10, '\t') + "|", true},
    {"LineOfTabsWithoutAutoIndent", rep(9, '\t') + "|", "x", rep(9, '\t') + "\r\nx|", false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WordWrap, ::testing::ValuesIn(kWrapCases),
                         [](const ::testing::TestParamInfo<WrapCase>& tested) { return tested.param.name; });

TEST(WordWrapParagraph, TypedTextKeepsEveryLineWithinTheMargin) {
    EditorState state;
    TestModel model(state);
    for (int margin : {30, 72}) {
        model.rightMargin = margin;
        ASSERT_TRUE(model.loadText(""));
        std::string words;
        for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i * 7919 % 1000) + (i % 5 ? " " : ", ");
        runKeys(model, words);

        std::istringstream lines(model.text());
        std::string line, joined;
        int count = 0;
        while (std::getline(lines, line, '\n')) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_LE(static_cast<int>(line.size()), margin) << line;
            if (!joined.empty()) joined += ' ';
            joined += line;
            ++count;
        }
        EXPECT_GT(count, 3);
        // Only blanks were replaced by the line ends.
        while (!joined.empty() && joined.back() == ' ') joined.pop_back();
        std::string expected = words;
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(model.curPtr(), model.bufLen());
    }
}

}  // namespace
}  // namespace snibox::testing
