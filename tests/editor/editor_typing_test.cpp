/*
 * Checks the edits made by typing: single characters, overwriting, trimming blanks at a line's end
 * and splitting a line. Most cases load a marked text, make one edit and compare the text, cursor
 * and selection in the same notation. Trimming and line splitting run from tables, each case with
 * a state and model of its own. The fixture also records the dialogs the model asks for through
 * the shared state, which is how a refused edit shows itself.
 */
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

class Typing : public ::testing::Test {
protected:
    // The handler attached to the state points back to dialogs, so the two live side by side in
    // the fixture.
    void SetUp() override { dialogs.attach(state); }
    EditorState state;
    DialogLog dialogs;
    TestModel model{state};
};

TEST_F(Typing, OnlyTabAndPrintableCharactersAreTyped) {
    loadMarked(model, "|");
    EXPECT_TRUE(model.typeChar('\t'));
    // Bytes above 127 count as printable. After the tab to column 8 this one ends at column 9, and
    // the two refused characters below change nothing.
    EXPECT_TRUE(model.typeChar(0x81));
    EXPECT_FALSE(model.typeChar('\r'));
    EXPECT_FALSE(model.typeChar(1));
    EXPECT_EQ(shown(model), "\t\x81|");
    EXPECT_EQ(model.curPos().x, 9);
}

TEST_F(Typing, OverwriteReplacesTheCharacterUnderTheCursorButNotTheSelection) {
    loadMarked(model, "a|bc\r\nd");
    model.overwrite = true;
    // X and Y replace "b" and "c"; Z meets the line end and is inserted, so lines are never joined
    // by overwriting.
    runKeys(model, "XYZ");
    EXPECT_EQ(shown(model), "aXYZ|\r\nd");
    loadMarked(model, "[ab|]cd");
    model.overwrite = true;
    // The selection goes and "X" takes its place, but "c" stays: one key does not remove both.
    runKeys(model, "X");
    EXPECT_EQ(shown(model), "X|cd");
}

TEST_F(Typing, TypingScrollsToKeepTheCursorVisible) {
    model.wordWrap = false;
    loadMarked(model, "|");
    model.setViewSize(10, 3);
    runKeys(model, std::string(300, 'x'));  // past the 256 columns of the scroll range
    EXPECT_EQ(model.curPos().x, 300);
    // Following the cursor freely would need 300 - 10 + 1 = 291; the offset stops at 246, the last
    // that keeps the view within 256 columns.
    EXPECT_EQ(model.delta().x, 256 - 10);
}

struct TrimCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string_view before;
    std::string_view after;
};

class Trim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesBlanksAtTheLineEndAndKeepsCursorAndSelection) {
    EditorState state;
    TestModel model(state);
    loadMarked(model, GetParam().before);
    model.trimLineEnd();
    EXPECT_EQ(shown(model), GetParam().after);
}

// Only the cursor's line is trimmed, and only of spaces: the first case keeps the blanks after
// "x", and a tab ends the trimming. A cursor or selection end inside the removed blanks moves back
// to the new line end; one behind them shifts along, as in the last case, where the end goes from
// 7 to 5.
INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         ::testing::Values(TrimCase{"CursorBeforeTheBlanks", "ab|c   \r\nx  ", "ab|c\r\nx  "},
                                           TrimCase{"CursorInTheBlanks", "abc  |  \r\nx", "abc|\r\nx"},
                                           TrimCase{"TabsStay", "a\t |\r\n", "a\t|\r\n"},
                                           TrimCase{"BlankLine", "   |", "|"},
                                           TrimCase{"LastLineWithoutLineEnd", "x\r\n|ab  ", "x\r\n|ab"},
                                           TrimCase{"SelectionEndingInTheBlanks", "a[bc  |]\r\n", "a[bc|]\r\n"},
                                           TrimCase{"SelectionOverTheLineEnd", "[|ab  \r\nc]", "[|ab\r\nc]"}),
                         [](const ::testing::TestParamInfo<TrimCase>& tested) { return tested.param.name; });

TEST_F(Typing, CommandsTrimOnlyAChangedText) {
    loadMarked(model, "ab  |\r\ncd");
    // A freshly loaded text is unmodified, so nothing is trimmed until the flag is set by hand
    // below.
    model.trimChangedLine();
    EXPECT_EQ(model.text(), "ab  \r\ncd");
    model.modified = true;
    model.trimChangedLine();
    EXPECT_EQ(shown(model), "ab|\r\ncd");
}

struct NewLineCase {
    const char* name;
    std::string_view before;
    bool autoIndent;
    std::string_view after;
};

class NewLine : public ::testing::TestWithParam<NewLineCase> {};

TEST_P(NewLine, SplitsTheLine) {
    EditorState state;
    TestModel model(state);
    model.autoIndent = GetParam().autoIndent;
    loadMarked(model, GetParam().before);
    model.newLine();
    EXPECT_EQ(shown(model), GetParam().after);
}

// The indentation copied is what stands before the cursor, tabs included. Blanks left at the end
// of either half go, so splitting "  |  abc" leaves an empty first line, while the two blanks
// before "abc" stay because they lead the line.
INSTANTIATE_TEST_SUITE_P(Cases, NewLine,
                         ::testing::Values(NewLineCase{"AtTheEnd", "abc|", true, "abc\r\n|"},
                                           NewLineCase{"RepeatsTheIndentation", "  \tabc|", true, "  \tabc\r\n  \t|"},
                                           NewLineCase{"WithoutAutoIndent", "    abc|", false, "    abc\r\n|"},
                                           // Between the blanks and the second word: no blanks are left behind.
                                           NewLineCase{"BetweenBlanksAndAWord", "word   |next", true, "word\r\n|next"},
                                           NewLineCase{
                                               "IndentationOnlyUpToTheCursor", "  |  abc", true, "\r\n  |  abc"},
                                           NewLineCase{"BlanksAfterTheCursorGo", "abc|   \r\nx", true, "abc\r\n|\r\nx"},
                                           NewLineCase{"ReplacesTheSelection", "a[bc|]d", true, "a\r\n|d"}),
                         [](const ::testing::TestParamInfo<NewLineCase>& tested) { return tested.param.name; });

TEST_F(Typing, NewLineStopsWhenTheTextIsFull) {
    // The loaded text has 4 + 65515 = 65519 characters. Both calls must leave that length, and
    // each adds one dialog to the log.
    ASSERT_TRUE(model.loadText("    " + std::string(65515, 'x')));
    model.setCurPtr(model.bufLen(), 0);
    model.newLine();  // the line end fits, the indentation does not
    EXPECT_EQ(model.bufLen(), 65521u - 2u);
    EXPECT_EQ(dialogs.kinds, std::vector{EditorDialogKind::outOfMemory});
    model.newLine();  // now not even the line end
    EXPECT_EQ(model.bufLen(), 65519u);
    EXPECT_EQ(dialogs.kinds.size(), 2u);
}

}  // namespace
}  // namespace snibox::testing
