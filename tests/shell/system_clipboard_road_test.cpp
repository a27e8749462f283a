// Copying to the terminal's clipboard where no desktop tool is there: command 85 and
// Ctrl+Alt+Ins hand the selection over as UTF-8 with LF; pasting from it stays off.
#include "shell/shell_test_support.h"

#include "platform/codepage437.h"
#include "program/command_ids.h"

namespace snibox {
namespace {

using testing::ProgramFixture;

TEST(SystemClipboardRoad, CopyGoesToTheTerminalAndPasteStaysOff) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {dosText("Grüße ╔═╗\r\nzweite Zeile\r\n").bytes()});
    f.ui.backend().setTerminalClipboard(true);
    f.startWithFirstArchive();
    EXPECT_TRUE(f.app->commandEnabled(shell::cmCopyToWindows));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmPasteFromWindows));
    f.ui.press("Enter F3 Shift+Down Shift+Down");
    f.ui.press("Alt+T");
    f.ui.type("o");  // "K~o~pieren in Windows-Ablage"
    EXPECT_EQ(f.ui.backend().terminalClipboard(), "Grüße ╔═╗\nzweite Zeile\n");
    // Ctrl+Ins with Alt: the same way.
    f.ui.press("Up Home Shift+End Ctrl+Alt+Ins");
    EXPECT_EQ(f.ui.backend().terminalClipboard(), "zweite Zeile");
}

TEST(SystemClipboardRoad, WithoutAnyClipboardBothCommandsStayOff) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins"});
    f.startWithFirstArchive();
    EXPECT_FALSE(f.app->commandEnabled(shell::cmCopyToWindows));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmPasteFromWindows));
}

}  // namespace
}  // namespace snibox
