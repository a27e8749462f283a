// The list and the viewer on a screen that changes size: built on a small screen they
// still get every part, every resize lays them out again from their bounds on the 94 x 28
// screen, the header window stays whole at the top, and what a small screen cut off comes
// back when it grows.
#include "shell/shell_test_support.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::ProgramFixture;
using ::testing::StartsWith;

// The cells of the list window's parts on a screen of that size.
void expectListParts(const ProgramFixture& f, int width, int height) {
    const int right = width - 1;    // the frame's right border
    const int legend = height - 5;  // its first line
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    EXPECT_EQ(f.ui.text(right - 3, 3, 4), "\u25B2  \u2551");  // the scroll bar's top arrow
    EXPECT_EQ(f.ui.text(right - 3, legend - 2, 4), "\u25BC  \u2551");
    EXPECT_EQ(f.ui.text(3, legend, 38), "Bedeutung der Flags vor den Einträgen:");
    EXPECT_THAT(f.ui.text(3, legend + 1, right - 3), StartsWith("-  gelöscht       ►  markiert"));
    EXPECT_THAT(f.ui.text(3, legend + 2, right - 3), StartsWith("+  hinzugefügt    E  editiert"));
    EXPECT_EQ(f.ui.text(right, legend + 1, 1), "\u2551");  // the legend stops at the frame
    EXPECT_EQ(f.ui.text(0, height - 2, 1), "\u255A");
}

TEST(ResizeLayout, AListBuiltOnASmallScreenGetsEveryPartAndKeepsThemWhenItGrows) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.ui.resize(80, 24);
    f.startWithFirstArchive();
    expectListParts(f, 80, 24);
    f.ui.resize(94, 28);
    expectListParts(f, 94, 28);
    EXPECT_EQ(f.ui.text(3, 24, 87),
              "-  gelöscht       ►  markiert     x  war bereits extrahiert     ?  übersetzt mit Fehler");
    EXPECT_EQ(f.ui.text(81, 3, 8), "07.03.96");  // the date column the narrow list cut off
    f.ui.resize(100, 30);
    expectListParts(f, 100, 30);
}

// The header window's fields at their cells (the screen is at least 94 wide).
void expectWholeHeader(const ProgramFixture& f) {
    EXPECT_EQ(f.ui.text(2, 2, 16), "Eintrag:  2    g");
    EXPECT_EQ(f.ui.text(48, 2, 19), "Quelle: QUELLE2.PAS");
    EXPECT_EQ(f.ui.text(2, 3, 17), "Autor:    Autor 2");
    EXPECT_EQ(f.ui.text(58, 3, 29), "aufgenommen: 07.03.96 (03:00)");
    EXPECT_EQ(f.ui.text(2, 4, 19), "Betreff:  Eintrag 2");
    EXPECT_EQ(f.ui.text(64, 4, 9), "Bytes: 12");
    EXPECT_EQ(f.ui.text(2, 5, 13), "Suchkeys: KEY");
    EXPECT_EQ(f.ui.text(93, 6, 1), "\u2518");
}

TEST(ResizeLayout, AViewerBuiltOnASmallScreenShowsTheWholeHeaderWhenItGrows) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.ui.resize(80, 24);
    f.startWithFirstArchive();
    f.ui.press("Down Enter");
    // Every header line above the text window, cut off at the frame.
    EXPECT_EQ(f.ui.text(0, 3, 80), "│ Autor:    Autor 2                                       aufgenommen: 07.03.96│");
    EXPECT_EQ(f.ui.text(0, 7, 1), "\u2554");
    EXPECT_EQ(f.ui.text(0, 8, 11), "\u2551program B;");
    EXPECT_EQ(f.ui.text(79, 8, 1), "\u25B2");
    f.ui.resize(94, 28);
    expectWholeHeader(f);
    EXPECT_EQ(f.ui.text(0, 7, 1), "\u2554");
    EXPECT_EQ(f.ui.text(93, 8, 1), "\u25B2");  // the text window's scroll bar
    EXPECT_EQ(f.ui.text(93, 25, 1), "\u25BC");
    EXPECT_EQ(f.ui.text(93, 26, 1), "\u255D");
}

TEST(ResizeLayout, EveryResizeLaysTheViewerOutAgainInBothModes) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.startWithFirstArchive();
    f.ui.press("Down Enter");
    f.ui.resize(80, 24);
    // The text window no longer covers the header's lines.
    EXPECT_THAT(f.ui.line(3), HasSubstr("Autor:    Autor 2"));
    EXPECT_THAT(f.ui.line(4), HasSubstr("Bytes: 12"));
    EXPECT_THAT(f.ui.line(5), HasSubstr("Suchkeys: KEY"));
    EXPECT_EQ(f.ui.text(0, 7, 1), "\u2554");
    EXPECT_EQ(f.ui.text(0, 22, 1), "\u255A");
    f.ui.resize(94, 28);
    expectWholeHeader(f);

    // Editor mode: the text window covers the desktop at every size.
    f.ui.press("F3");
    f.ui.resize(80, 24);
    EXPECT_EQ(f.ui.text(0, 1, 1), "\u2554");
    EXPECT_EQ(f.ui.text(79, 22, 1), "\u255D");
    f.ui.resize(94, 28);
    EXPECT_EQ(f.ui.text(0, 1, 1), "\u2554");
    EXPECT_EQ(f.ui.text(93, 26, 1), "\u255D");
    f.ui.press("Alt+F3");
    expectWholeHeader(f);
    EXPECT_EQ(f.ui.text(0, 7, 1), "\u2554");
}

TEST(ResizeLayout, ADialogOpenedOnASmallScreenIsMovedOntoIt) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n"});
    f.ui.resize(80, 24);
    f.startWithFirstArchive();
    f.ui.press("Esc");  // the load dialog again
    const auto title = f.ui.find("Laden einer SWAG-Datei");
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(f.ui.text(79, title->y, 1), "\u2557");  // its right corner on the last column
}

}  // namespace
}  // namespace snibox
