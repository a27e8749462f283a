#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

struct UndoCase {
    const char* name;
    std::string_view start;  // the cursor has just been put here
    std::string_view keys;   // "<" backspace, ">" delete, "\n" new line, else typed
    std::string_view edited;
    std::string_view undone;
};

class Undo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(Undo, TakesBackTheRunSinceTheCursorLastMoved) {
    const UndoCase& c = GetParam();
    EditorState state;
    TestModel model(state);
    loadMarked(model, c.start);
    runKeys(model, c.keys);
    ASSERT_EQ(shown(model), c.edited);
    model.undo();
    EXPECT_EQ(shown(model), c.undone);
    EXPECT_FALSE(model.hasUndo());
    model.undo();  // a second undo does nothing
    EXPECT_EQ(shown(model), c.undone);
}

INSTANTIATE_TEST_SUITE_P(Cases, Undo,
                         ::testing::Values(
                             // Two characters of a word taken back and two others typed: both come back,
                             // in their order and selected.
                             UndoCase{"BackspaceThenType", "hello| world", "<<xy", "helxy| world", "hel[lo|] world"},
                             // Typed and rubbed out again: nothing to restore.
                             UndoCase{"TypeThenBackspace", "ab|", "xyz<", "abxy|", "ab|"},
                             UndoCase{"DeleteForward", "ab|cdef", ">>", "ab|ef", "ab[cd|]ef"},
                             UndoCase{"TypeDeleteBothWays", "ab|cdef", "XY><<<", "a|def", "a[bc|]def"},
                             UndoCase{"CrLfAsOneStep", "ab\r\n|cd", "<", "ab|cd", "ab[\r\n|]cd"},
                             UndoCase{"NewLineWithoutBlanks", "    abc|", "\nx", "    abc\r\n    x|", "    abc|"}),
                         [](const ::testing::TestParamInfo<UndoCase>& tested) { return tested.param.name; });

TEST(UndoStore, SurvivesTheBlockGrowing) {
    EditorState state;
    TestModel model(state);
    loadMarked(model, "abc|");
    backspace(model);
    ASSERT_TRUE(model.insertText(std::string(9000, 'x'), false));
    ASSERT_GT(model.bufSize(), 8192u);
    model.undo();
    EXPECT_EQ(shown(model), "ab[c|]");
}

TEST(UndoStore, OverwrittenCharactersComeBack) {
    EditorState state;
    TestModel model(state);
    loadMarked(model, "|abcd\r\ne");
    model.overwrite = true;
    runKeys(model, "WXYZ!");
    EXPECT_EQ(shown(model), "WXYZ!|\r\ne");  // the line end is not overwritten
    model.undo();
    EXPECT_EQ(shown(model), "[abcd|]\r\ne");
}

TEST(UndoStore, IsDroppedByACursorMoveAndNotKeptWithoutUndo) {
    EditorState state;
    TestModel model(state);
    loadMarked(model, "ab|c");
    runKeys(model, "x<<");
    model.setCurPtr(0, 0);
    EXPECT_FALSE(model.hasUndo());
    model.undo();
    EXPECT_EQ(model.text(), "ac");

    model.canUndo = false;
    runKeys(model, "z>");
    EXPECT_FALSE(model.hasUndo());

    TestModel viewer(state, true);
    ASSERT_TRUE(viewer.loadText("text"));
    viewer.canUndo = true;
    viewer.insertText("!", false);
    viewer.undo();  // refused while read-only
    EXPECT_EQ(viewer.text(), "!text");
}

}  // namespace
}  // namespace snibox::testing
