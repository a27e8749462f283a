// The command states are one function of the mode and the archive state: walking the
// modes, every command the rule decides has the state its row of the table names, and
// the same mode and archive state reached along another road give the same states, and
// the states follow the archive state's marks, changes, deletions and single entry.
#include "shell/shell_test_support.h"

#include <string>

#include "program/command_ids.h"
#include "program/command_sets.h"
#include "shell/command_states.h"
#include "ui/application.h"

namespace snibox {
namespace {

using namespace shell;
using testing::ProgramFixture;

// Columns: no archive, viewing with the list in front, positioning, viewing with the
// viewer in front, editing. An archive of three unmarked entries, the first current,
// nothing changed.
struct Row {
    CommandId command;
    const char* name;
    const char* states;  // "1" on, "0" off, one per column
};

constexpr Row kRows[] = {
    {cmQuit, "Quit", "11010"},
    {cmPositionEntry, "PositionEntry", "01000"},
    {cmEditArchiveSubject, "EditArchiveSubject", "01011"},
    {cmEditHeader, "EditHeader", "01011"},
    {cmSaveChanges, "SaveChanges", "00000"},
    {cmDiscardChanges, "DiscardChanges", "00000"},
    {cmExtendSearchKeys, "ExtendSearchKeys", "00011"},
    {cmEntryFocused, "EntryFocused", "01110"},
    {cmNextMarked, "NextMarked", "00000"},
    {cmPreviousMarked, "PreviousMarked", "00000"},
    {cmNextEntry, "NextEntry", "01110"},
    {cmPreviousEntry, "PreviousEntry", "00000"},
    {cmDeleteEntry, "DeleteEntry", "01010"},
    {cmAddEntry, "AddEntry", "01010"},
    {cmCopyEntry, "CopyEntry", "01010"},
    {cmResetFlags, "ResetFlags", "01010"},
    {cmChangeArchive, "ChangeArchive", "11010"},
    {cmEntryList, "EntryList", "00010"},
    {cmShowEntry, "ShowEntry", "01010"},
    {cmViewEntry, "ViewEntry", "01000"},
    {cmImportRequest, "ImportRequest", "01010"},
    {cmExtractEntry, "ExtractEntry", "01010"},
    {cmExtractMarked, "ExtractMarked", "01010"},
    {cmEditorOn, "EditorOn", "01010"},
    {cmEditorOff, "EditorOff", "00001"},
    {cmCopyMarked, "CopyMarked", "01010"},
    {cmSearch, "Search", "01010"},
    {cmGeneralOptions, "GeneralOptions", "11011"},
    {cmCompilerOptions, "CompilerOptions", "11011"},
    {cmCompile, "Compile", "01011"},
    {cmNewArchive, "NewArchive", "01010"},
    {cmShowClipboard, "ShowClipboard", "00001"},
    {cmCopyToWindows, "CopyToWindows", "00000"},  // no clipboard tool in the tests
};

// Only the commands the rule decides; the dialogs' and the editors' keep their own.
ui::CommandSet ruledOnly(ui::CommandSet states) {
    ui::CommandSet others;  // every command
    others.disable(ruledCommands());
    states.disable(others);
    return states;
}

void expectColumn(ProgramFixture& f, ProgramMode mode, std::size_t column) {
    ASSERT_EQ(f.app->mode(), mode) << "column " << column;
    for (const Row& row : kRows)
        EXPECT_EQ(f.app->commandEnabled(row.command), row.states[column] == '1') << row.name << " in column " << column;
    // The states are computed, not kept: whatever came before gives the same ones.
    const CommandStateFacts facts = commandStateFacts(*f.app, f.app->commandTable());
    EXPECT_TRUE(ruledOnly(commandStates(facts, ui::CommandSet())) ==
                ruledOnly(commandStates(facts, ui::CommandSet::none())))
        << "column " << column;
}

TEST(CommandStates, EveryCommandOfTheRuleHasItsStateInEachMode) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    f.start();
    f.ui.press("Esc");  // the load dialog, left without an archive
    expectColumn(f, ProgramMode::NoArchive, 0);

    ASSERT_TRUE(f.app->openArchiveFile(f.dir.file("TEST.SWG"), 0));
    f.ui.press("F10 Esc");
    expectColumn(f, ProgramMode::Viewing, 1);

    f.ui.press("Ctrl+F5");
    expectColumn(f, ProgramMode::Positioning, 2);
    f.ui.press("Esc");
    ASSERT_EQ(f.app->mode(), ProgramMode::Viewing);

    f.ui.press("Enter");
    expectColumn(f, ProgramMode::Viewing, 3);

    f.ui.press("F3");
    expectColumn(f, ProgramMode::Editing, 4);

    // The table names every command the rule decides: a new one gets its row here.
    const ui::CommandSet ruled = ruledCommands();
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        if (!ruled.has(static_cast<CommandId>(c))) continue;
        bool named = false;
        for (const Row& row : kRows) named = named || row.command == c;
        EXPECT_TRUE(named) << "command " << c << " has no row";
    }
}

TEST(CommandStates, TheSameModeAndArchiveStateGiveTheSameStatesWhateverCameBefore) {
    // Straight there: the archive opened, its first entry in the viewer.
    ProgramFixture direct;
    direct.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    direct.start();
    direct.ui.press("Esc");
    ASSERT_TRUE(direct.app->openArchiveFile(direct.dir.file("TEST.SWG"), 0));
    direct.ui.press("Enter");

    // The long way: first an archive of one entry (nothing to delete) viewed and edited,
    // closed, then the same archive through positioning, the viewer and editor mode,
    // the last entry and back to the first.
    ProgramFixture roundabout;
    roundabout.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    roundabout.makeArchive("ONE.SWG", {"allein"});
    roundabout.start();
    roundabout.ui.press("Esc");
    ASSERT_TRUE(roundabout.app->openArchiveFile(roundabout.dir.file("ONE.SWG"), 0));
    roundabout.ui.press("Enter F3 Alt+F3");
    roundabout.app->closeArchiveFile();
    roundabout.ui.press("F10 Esc");
    ASSERT_TRUE(roundabout.app->openArchiveFile(roundabout.dir.file("TEST.SWG"), 0));
    roundabout.ui.press("Ctrl+F5 Esc Enter F3 Alt+F3");
    roundabout.ui.press("Grey+ Grey+ Grey- Grey-");

    ASSERT_EQ(direct.app->mode(), ProgramMode::Viewing);
    ASSERT_EQ(roundabout.app->mode(), ProgramMode::Viewing);
    ASSERT_EQ(direct.app->archive().currentNumber, 1);
    ASSERT_EQ(roundabout.app->archive().currentNumber, 1);
    ASSERT_FALSE(roundabout.app->archive().archiveChanged);
    for (const Row& row : kRows)
        EXPECT_EQ(roundabout.app->commandEnabled(row.command), direct.app->commandEnabled(row.command)) << row.name;
    EXPECT_TRUE(ruledOnly(roundabout.app->commands()) == ruledOnly(direct.app->commands()));
}

// The archive state's own rules, one fact at a time, through the same function.
TEST(CommandStates, FollowTheArchiveStateInViewing) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    f.makeArchive("ONE.SWG", {"allein"});
    f.start();
    f.ui.press("Esc");
    ASSERT_TRUE(f.app->openArchiveFile(f.dir.file("TEST.SWG"), 0));
    f.ui.press("F10 Esc");
    ASSERT_EQ(f.app->mode(), ProgramMode::Viewing);
    CommandStateFacts facts = commandStateFacts(*f.app, f.app->commandTable());
    auto on = [&](CommandId c) { return commandStates(facts, ui::CommandSet::none()).has(c); };
    EXPECT_FALSE(on(cmNextMarked));
    EXPECT_FALSE(on(cmSaveChanges));

    // A mark after the current entry: the next marked one can be reached.
    f.app->archive().changeEntryFlags(2, efMarked, 0);
    EXPECT_TRUE(on(cmNextMarked));
    EXPECT_FALSE(on(cmPreviousMarked));
    // Unsaved changes: saving and discarding.
    f.app->archive().markChanged();
    EXPECT_TRUE(on(cmSaveChanges));
    EXPECT_TRUE(on(cmDiscardChanges));
    // A deleted entry selected in the list: it can come back, but not be viewed.
    facts.selectedDeleted = true;
    EXPECT_TRUE(on(cmDeleteEntry));
    EXPECT_FALSE(on(cmViewEntry));
    EXPECT_FALSE(on(cmShowEntry));

    // The only undeleted entry cannot be deleted.
    f.app->archive().forgetChanges();
    ASSERT_TRUE(f.app->openArchiveFile(f.dir.file("ONE.SWG"), 0));
    facts = commandStateFacts(*f.app, f.app->commandTable());
    EXPECT_FALSE(on(cmDeleteEntry));
    EXPECT_FALSE(on(cmNextEntry));
    EXPECT_FALSE(on(cmPreviousEntry));
    EXPECT_FALSE(f.app->commandEnabled(cmDeleteEntry));
}

}  // namespace
}  // namespace snibox
