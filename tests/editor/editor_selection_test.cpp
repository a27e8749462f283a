/*
 * Checks how the model's cursor and selection move together, and how the view follows the cursor.
 * A test loads a text, plain or with markers, moves with setCurPtr and compares either the marked
 * text from shown or the raw offsets. The mode passed to setCurPtr decides whether a move drops,
 * extends or widens the selection to whole lines. Moves build on one another within a test,
 * because an extending move starts from the anchor left by the earlier ones.
 */
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

class Selection : public ::testing::Test {
protected:
    // Declared before the model, which is constructed from it; members are initialised in this
    // order.
    EditorState state;
    TestModel model{state};
};

// Line starts 0, 5, 10, 17; the last line ends at the text end (21).
constexpr std::string_view kLines = "one\r\ntwo\r\nthree\r\nfour";

TEST_F(Selection, ExtendingMovesFromTheAnchor) {
    loadMarked(model, "one\r\nt|wo");
    // The text has 8 characters, so 9 is past its end and the cursor stops at 8. The anchor stays
    // at 6, which is why the next move, to 1, selects 1 to 6.
    model.setCurPtr(9, SelectMode::extend);
    EXPECT_EQ(shown(model), "one\r\nt[wo|]");
    model.setCurPtr(1, SelectMode::extend);  // back past the anchor
    EXPECT_EQ(shown(model), "o[|ne\r\nt]wo");
    EXPECT_EQ(model.curPos(), (TextPoint{1, 0}));
    model.setCurPtr(3, 0);  // a plain move drops the selection
    EXPECT_EQ(shown(model), "one|\r\ntwo");
}

TEST_F(Selection, LineModeSelectsWholeLinesInBothDirections) {
    ASSERT_TRUE(model.loadText(kLines));
    struct Step {
        std::size_t p;
        std::uint8_t mode;
        std::size_t start, end, cursor;
    };
    constexpr std::uint8_t kWhole = SelectMode::lines;
    constexpr std::uint8_t kDrag = SelectMode::lines | SelectMode::extend;
    const Step steps[] = {
        {6, kWhole, 5, 10, 10},    // double click on "two"
        {12, kDrag, 5, 17, 17},    // dragged down onto "three"
        {1, kDrag, 0, 10, 0},      // dragged up onto "one": "two" stays selected
        {18, kWhole, 17, 21, 21},  // the last line runs to the text end
    };
    // All steps run on one model and their order matters: both drags extend from the line "two"
    // chosen by the first step, and the last step, without extend, starts anew.
    for (const Step& s : steps) {
        model.setCurPtr(s.p, s.mode);
        EXPECT_EQ(model.selStart(), s.start) << "to " << s.p;
        EXPECT_EQ(model.selEnd(), s.end) << "to " << s.p;
        EXPECT_EQ(model.curPtr(), s.cursor) << "to " << s.p;
    }
}

TEST_F(Selection, CursorMovesKeepLineAndColumnCurrent) {
    ASSERT_TRUE(model.loadText("a\tb\r\nxy\rz"));
    struct Case {
        std::size_t p;
        TextPoint pos;
    };
    const Case cases[] = {{3, {9, 0}}, {6, {1, 1}}, {8, {0, 2}}, {9, {1, 2}}, {2, {8, 0}}, {0, {0, 0}}};
    for (const Case& c : cases) {
        model.setCurPtr(c.p, 0);
        EXPECT_EQ(model.curPos(), c.pos) << c.p;
    }
    // With the cursor resting at 6, pointOf is asked for places both before and after it.
    model.setCurPtr(6, 0);
    for (const Case& c : cases) EXPECT_EQ(model.pointOf(c.p), c.pos) << "pointOf " << c.p;
}

TEST_F(Selection, BlockMarkingSwitches) {
    loadMarked(model, "ab[cd|]ef");
    // Drops the old selection and makes the cursor's place, 4, the new anchor; the move to 1 then
    // selects 1 to 4.
    model.startSelect();
    EXPECT_TRUE(model.selecting);
    EXPECT_FALSE(model.hasSelection());
    model.setCurPtr(1, SelectMode::extend);
    EXPECT_EQ(shown(model), "a[|bcd]ef");
    model.hideSelect();
    EXPECT_FALSE(model.selecting);
    EXPECT_EQ(shown(model), "a|bcdef");
}

TEST_F(Selection, ScrollingFollowsTheCursor) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    text += std::string(40, 'x');
    ASSERT_TRUE(model.loadText(text));  // 31 lines
    model.setViewSize(20, 5);

    model.setCurPtr(model.lineAt(20), 0);
    model.trackCursor(false);
    // Scrolls only as far as needed: 20 - 5 + 1 = 16. Centring gives 20 - 5 / 2 = 18.
    EXPECT_EQ(model.delta(), (TextPoint{0, 16}));  // the cursor on the bottom line
    EXPECT_EQ(model.cursorInView(), (TextPoint{0, 4}));
    model.trackCursor(true);
    EXPECT_EQ(model.delta(), (TextPoint{0, 18}));  // centred

    model.setCurPtr(model.lineAt(30) + 35, 0);
    model.trackCursor(false);
    EXPECT_EQ(model.delta(), (TextPoint{16, 26}));  // clamped to the last page
    EXPECT_TRUE(model.cursorLineVisible());

    model.scrollTo(1000, -5);
    EXPECT_EQ(model.delta(), (TextPoint{256 - 20, 0}));
    model.setViewSize(20, 40);  // taller than the text
    EXPECT_EQ(model.delta().y, 0);
}

}  // namespace
}  // namespace snibox::testing
