// Every standard screen of the program, drawn headless, and not one cell in the error
// colour (white on red, what a palette gap gives): the entry list with its flag legend,
// the viewer and the editor, each menu of the menu bar in each of these modes, the
// dialogs their keys and the menus open, and the message boxes.
#include "shell/shell_test_support.h"

#include "ui/palette.h"

namespace snibox {
namespace {

using testing::ProgramFixture;

// The cells in the error colour, as "x,y" for the failure message.
std::string errorCells(const ui::HeadlessSession& ui) {
    std::string cells;
    for (int y = 0; y < ui.height(); ++y)
        for (int x = 0; x < ui.width(); ++x)
            if (ui.attr(x, y) == ui::kErrorAttr) cells += std::to_string(x) + "," + std::to_string(y) + " ";
    return cells;
}

void expectNoErrorColour(ProgramFixture& f, const std::string& what) {
    EXPECT_EQ(errorCells(f.ui), "") << what << "\n" << f.screen();
}

// Opens the menu bar and shows each of its menus in turn.
void sweepMenus(ProgramFixture& f, const std::string& mode) {
    const std::string home = f.screen();
    f.ui.press("F10 Down");
    for (int i = 0; i < 8; ++i) {  // more than there are titles: Right wraps around
        expectNoErrorColour(f, mode + ", menu " + std::to_string(i));
        f.ui.press("Right");
    }
    // Left as it was found, so that the keys of the dialogs after it reach the program.
    for (int i = 0; i < 3 && f.screen() != home; ++i) f.ui.press("Esc");
    ASSERT_EQ(f.screen(), home) << mode << ": the menu bar stayed open";
}

// Opens a dialog by its keys, checks it and closes it again with Esc.
void sweepDialogs(ProgramFixture& f, const std::string& mode, std::initializer_list<const char*> keys) {
    const std::string home = f.screen();
    for (const char* k : keys) {
        f.ui.press(k);
        EXPECT_NE(f.screen(), home) << mode << ": " << k << " opened nothing";
        expectNoErrorColour(f, mode + ", " + k);
        for (int i = 0; i < 3 && f.screen() != home; ++i) f.ui.press("Esc");
        ASSERT_EQ(f.screen(), home) << mode << ": " << k << " left its dialog open";
    }
}

TEST(ErrorColourSweep, NoStandardScreenDrawsTheErrorColour) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin\r\nend.\r\n", "program B;\r\n"});
    f.start();
    expectNoErrorColour(f, "the archive dialog at start");
    f.ui.press("Enter");

    expectNoErrorColour(f, "the entry list with the flag legend");
    EXPECT_TRUE(f.ui.contains("Bedeutung der Flags"));
    sweepMenus(f, "entry list");
    sweepDialogs(f, "entry list", {"F1", "F6", "F7", "Ins", "Ctrl+F3", "Alt+F6", "Ctrl+F2", "Alt+F2", "Shift+F6"});
    // The dialogs only the menus open, and the boxes: an error (no compiler set), the
    // information box, a deletion's box and the questions of saving and discarding.
    sweepDialogs(f, "entry list", {"Alt+O A", "Alt+O C", "Alt+P I", "Ctrl+F6", "F9"});
    f.ui.press("Del");
    expectNoErrorColour(f, "the box of a deletion");
    f.ui.press("Enter");
    sweepDialogs(f, "entry list with a change", {"F11", "Alt+F11"});

    f.ui.press("Enter");
    expectNoErrorColour(f, "the viewer");
    sweepMenus(f, "viewer");
    sweepDialogs(f, "viewer", {"F1"});

    f.ui.press("F3");
    expectNoErrorColour(f, "the editor");
    f.ui.press("Ctrl+K B Down Ctrl+K K");
    expectNoErrorColour(f, "the editor with a block");
    sweepMenus(f, "editor");
    sweepDialogs(f, "editor", {"F1", "Ctrl+Q F", "Ctrl+Q A"});
}

}  // namespace
}  // namespace snibox
