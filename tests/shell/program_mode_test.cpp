// The program's mode is its own state, and the command states follow it: through a road
// of no archive, viewing, positioning and editing, each mode's commands are on or off.
#include "shell/shell_test_support.h"

#include "program/command_ids.h"
#include "shell/entry_list_window.h"
#include "ui/application.h"

namespace snibox {
namespace {

using testing::ProgramFixture;

TEST(ProgramMode, FollowsTheRoadAndTheCommandStatesFollowIt) {
    ProgramFixture f;
    f.start();
    f.ui.press("Esc");  // the load dialog, with nothing to load
    EXPECT_EQ(f.app->mode(), ProgramMode::NoArchive);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmDeleteEntry));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmPositionEntry));

    f.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    ASSERT_TRUE(f.app->openArchiveFile(f.dir.file("TEST.SWG"), 0));
    f.ui.press("F10 Esc");  // an idle turn or two
    EXPECT_EQ(f.app->mode(), ProgramMode::Viewing);
    EXPECT_TRUE(f.app->commandEnabled(shell::cmQuit));
    EXPECT_TRUE(f.app->commandEnabled(shell::cmDeleteEntry));

    f.ui.press("Ctrl+F5");
    EXPECT_EQ(f.app->mode(), ProgramMode::Positioning);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmQuit));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmDeleteEntry));
    f.ui.press("Down Enter");
    EXPECT_EQ(f.app->mode(), ProgramMode::Viewing);
    EXPECT_TRUE(f.app->commandEnabled(shell::cmQuit));

    f.ui.press("Enter F3");
    EXPECT_EQ(f.app->mode(), ProgramMode::Editing);
    EXPECT_TRUE(f.app->commandEnabled(shell::cmEditorOff));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmQuit));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmPositionEntry));
    f.ui.press("Alt+F3");
    EXPECT_EQ(f.app->mode(), ProgramMode::Viewing);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmEditorOff));
    EXPECT_TRUE(f.app->commandEnabled(shell::cmQuit));

    f.app->closeArchiveFile();
    f.ui.press("F10 Esc");
    EXPECT_EQ(f.app->mode(), ProgramMode::NoArchive);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmDeleteEntry));
}

}  // namespace
}  // namespace snibox
