// The mouse wheel over the viewer's and the editor's text scrolls it three lines a notch.
#include "shell/shell_test_support.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::ProgramFixture;

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    return text;
}

constexpr int kFirstTextRow = 8;  // the viewer's text window below the header
constexpr int kTextRows = 18;

TEST(Wheel, ScrollsTheViewerAndTakesItsCursorAlongNoFurtherThanNeeded) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {numberedLines(60)});
    f.startWithFirstArchive();
    f.ui.press("Enter");
    f.ui.press("Down");  // the cursor on line 2
    f.ui.wheel(40, 12, 1);
    EXPECT_EQ(f.ui.text(1, kFirstTextRow, 8), "Zeile 4 ");
    EXPECT_EQ(f.ui.cursor(), (ui::Point{1, kFirstTextRow}));  // dragged to the top line
    f.ui.press("Down");                                       // goes on from there without a jump
    EXPECT_EQ(f.ui.text(1, kFirstTextRow, 8), "Zeile 4 ");
    EXPECT_EQ(f.ui.cursor(), (ui::Point{1, kFirstTextRow + 1}));
    f.ui.wheel(40, 12, 1);  // the cursor is still in view: it stays on its line
    EXPECT_EQ(f.ui.text(1, kFirstTextRow, 8), "Zeile 7 ");
    EXPECT_EQ(f.ui.cursor(), (ui::Point{1, kFirstTextRow}));
    f.ui.wheel(40, 12, -2);
    EXPECT_EQ(f.ui.text(1, kFirstTextRow, 8), "Zeile 1 ");
    EXPECT_EQ(f.ui.cursor(), (ui::Point{1, kFirstTextRow + 6}));  // line 7 stays
    f.ui.wheel(40, 12, -1);                                       // at the top already
    EXPECT_EQ(f.ui.text(1, kFirstTextRow, 8), "Zeile 1 ");
    f.ui.wheel(40, 12, 30);  // no further than the last line
    EXPECT_EQ(f.ui.text(1, kFirstTextRow + kTextRows - 1, 9), "         ");
    EXPECT_EQ(f.ui.text(1, kFirstTextRow + kTextRows - 2, 9), "Zeile 60 ");
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  1"));
    EXPECT_EQ(f.ui.bells(), 0);
}

TEST(Wheel, ScrollsTheEditorAndLeavesItsCursorWhereTypingGoesOn) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {numberedLines(60)});
    f.startWithFirstArchive();
    f.ui.press("Enter F3");
    f.ui.wheel(40, 12, 2);
    EXPECT_EQ(f.ui.text(1, 2, 8), "Zeile 7 ");
    f.ui.type("X");  // at the cursor on line 1, which comes back into view
    EXPECT_THAT(f.screen(), HasSubstr("XZeile 1 "));
}

}  // namespace
}  // namespace snibox
