// The entry viewer's header and the entry list's flag columns, the list's moves, and
// the states that follow the selection.
#include "shell/shell_test_support.h"

#include "archive/open_archive.h"
#include "program/command_ids.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"
#include "shell/hint_texts.h"
#include "shell/menu_definitions.h"

#include <algorithm>
#include <set>

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;

// Two renderings of the same flag byte are checked side by side: the header closes its letters up,
// while the columns always fill five fixed places with blanks for flags that are not set. They
// also choose differently. A failed compile shows as "?" in the header but as a plain C in the
// fifth column, and a deleted new entry is "+-" in the header but only "-" in the third column.
TEST(HeaderFlags, LettersCloseUpInTheirOrder) {
    struct Case {
        std::uint8_t flags;
        std::string header;
        std::string columns;
    };
    // The literals are split after \x10 because a hex escape takes in every hex digit that follows
    // it: written in one piece, the E would become part of the character's number.
    for (const Case& c : {Case{efMarked | efEdited | efExtracted,
                               "\x10"
                               "EX",
                               "\x10"
                               "E X "},
                          Case{efDeleted | efCompiled, "-C", "  - C"},
                          Case{efCompileFailed | efCompiled, "?", "    C"},
                          Case{efDeleted | efAdded, "+-", "  -  "},
                          Case{0, "", "     "}}) {
        EXPECT_EQ(shell::headerFlagLetters(c.flags), Cp437View(c.header)) << int(c.flags);
        const auto columns = flagColumns(c.flags);
        EXPECT_EQ(std::string(columns.begin(), columns.end()), c.columns) << int(c.flags);
    }
}

// The path set below has 54 characters, 37 up to the last slash and 17 for the file name, so a cut
// at forty leaves just "EIN" of the name.
TEST(Viewer, ShowsTheFirstFortyCharactersOfALongSource) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins"});
    // A long source, as a header written elsewhere may carry it.
    {
        // This works on the archive file directly, without the program. It stands in a block of
        // its own before the start, so that the state is closed and gone when the program opens
        // the same file.
        EntryBuffers buffers;
        ArchiveEvents quiet;
        ArchiveState state(buffers, quiet);
        state.setArchivePath(f.dir.file("TEST.SWG"));
        // An ASSERT, since changing entry 0 makes no sense when the archive did not open.
        ASSERT_TRUE(openArchive(state, 0).ok());
        state.changeEntry(
            0, [](EntryRecord& r) { r.header.setSource("/home/pascal/quellen/sammlung/grafik/EINLANGERNAME.PAS"); });
        state.markChanged();
        EXPECT_TRUE(closeArchive(state).ok());
    }
    f.startWithFirstArchive();
    f.ui.press("Enter");
    // The display copy holds forty characters; the field shows what fits before the frame.
    EXPECT_EQ(f.app->archive().display.source, "/home/pascal/quellen/sammlung/grafik/EIN"_cp437);
    // The screen is checked for fewer characters than the display copy holds, because the frame
    // cuts the field off earlier.
    EXPECT_THAT(f.ui.line(2), HasSubstr("Quelle: /home/pascal/quellen/sammlung/grafik"));
}

// In editor mode F5, Alt+X and Esc must neither change the window nor end the program; only after
// Alt+F3 has gone back to the viewer does F5 bring the list.
TEST(Viewer, EditorModeIgnoresTheListAndQuitKeys) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.startWithFirstArchive();
    // Enter opens the first entry and F3 turns editing on; the three keys after that are the ones
    // to be ignored.
    f.ui.press("Enter F3 F5 Alt+X Esc");
    EXPECT_FALSE(f.ui.finished());
    EXPECT_TRUE(f.app->commandEnabled(shell::cmEditorOff));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Alt-F3 Betrachtermodus"));
    EXPECT_THAT(f.screen(), Not(HasSubstr("Bedeutung der Flags")));  // F5 did not show the list
    f.ui.press("Alt+F3 F5");
    EXPECT_THAT(f.screen(), HasSubstr("Bedeutung der Flags"));
}

// The clipboard window can be reached from the editor but not from the viewer, so the test enters
// editing, leaves it to see the command off, and enters it again before Shift+F3.
TEST(Viewer, ClipboardWindowThenF3EditsTheEntry) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n"});
    f.startWithFirstArchive();
    f.ui.press("Enter F3 Alt+F3");
    EXPECT_FALSE(f.app->commandEnabled(shell::cmShowClipboard));
    f.ui.press("F3 Shift+F3");
    EXPECT_THAT(f.screen(), HasSubstr("Zwischenablage"));
    f.ui.press("F3");
    // cmEditorOff being enabled shows that F3 led from the clipboard window back to editing the
    // entry.
    EXPECT_TRUE(f.app->commandEnabled(shell::cmEditorOff));
}

// Ctrl+F5 picks the selected entry up, the arrow keys carry it, and Enter puts it down. In the
// first case one Down selects entry 2 and two more carry it from index 1 to index 3: 12345 becomes
// 13425, and the selection stays with the moved entry.
TEST(EntryList, MovesEntriesAndRenumbers) {
    struct Case {
        std::vector<std::string> keys;  // keys after selecting the entry to move
        // Counted from zero, as it is the number of Down presses from the first entry; selected
        // below counts the same way.
        int from;
        // The former numbers in their new order, one digit each. Its length also sets how many
        // entries the archive gets, so a case can have nine at most.
        std::string order;
        int selected;
    };
    const std::vector<Case> cases = {
        {{"Down", "Down"}, 1, "13425", 3},                 // entry 2 of 5 to the place of entry 4
        {{"Up", "Up", "Up", "Up", "Up"}, 5, "612345", 0},  // entry 5 of 6... here the sixth to the top
    };
    for (const Case& c : cases) {
        ProgramFixture f;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < c.order.size(); ++i) texts.push_back(std::to_string(i + 1));
        f.makeArchive("TEST.SWG", texts);
        f.startWithFirstArchive();
        for (int i = 0; i < c.from; ++i) f.ui.press("Down");
        f.ui.press("Ctrl+F5");
        for (const auto& key : c.keys) f.ui.press(key);
        f.ui.press("Enter");
        std::string order;
        // The subjects end in the number an entry had when the archive was made, as in "Eintrag
        // 5", so their last characters spell out the new order.
        for (const auto& r : f.app->archive().entryIndex) order += r.header.subject().back();
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(f.app->entryList()->selectedPlace(), c.selected);
        // Moving an entry must leave no gap or stale number: the numbers run from 1 in list order,
        // whichever entry now stands there.
        for (std::size_t i = 0; i < f.app->archive().entryIndex.size(); ++i)
            EXPECT_EQ(f.app->archive().entryIndex[i].number, i + 1);
    }
}

// Home carries a picked-up entry to the top in one step. Four Downs select the fifth entry, and on
// the screen it then has the new number 1 beside its old subject.
TEST(EntryList, FiveOfSixToTheFirstPlace) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"1", "2", "3", "4", "5", "6"});
    f.startWithFirstArchive();
    f.ui.press("Down Down Down Down Ctrl+F5 Home Enter");
    std::string order;
    for (const auto& r : f.app->archive().entryIndex) order += r.header.subject().back();
    EXPECT_EQ(order, "512346");
    EXPECT_THAT(f.screen(), HasSubstr("   1 Eintrag 5"));
}

TEST(EntryList, SpaceTogglesTheMarkWithoutMovingAndCountsOnlyWhenSetSo) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"1", "2"});
    // Written before the start, so that the program finds the setting when it comes up.
    testing::writeFileBytes(f.dir.file("snibox.ini"), "[Allgemein]\r\nEinstellungenMerken=1\r\n");
    f.startWithFirstArchive();
    f.ui.press("Space");
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 0);
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[0], efMarked));
    // With this setting a mark alone does not count as a change to the archive.
    EXPECT_FALSE(f.app->archive().archiveChanged);
    f.ui.press("Space");
    EXPECT_FALSE(hasFlag(f.app->archive().entryIndex[0], efMarked));
}

// Whether an entry can be viewed follows the selection: the command goes off on the deleted entry
// and comes back on the next one.
TEST(EntryList, DeletedEntryCannotBeViewed) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"1", "2", "3"});
    f.startWithFirstArchive();
    // The flag is set in the archive itself at index 1, while the selection is still on index 0;
    // the Down that follows then moves onto the deleted entry.
    f.app->archive().changeEntryFlags(1, efDeleted, 0);
    f.ui.press("Down");
    EXPECT_FALSE(f.app->commandEnabled(shell::cmViewEntry));
    EXPECT_THAT(f.screen(), HasSubstr("  -     2 Eintrag 2"));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), HasSubstr("Bedeutung der Flags"));  // still the list
    f.ui.press("Down");
    EXPECT_TRUE(f.app->commandEnabled(shell::cmViewEntry));
}

// The search ignores case, as "ze" finds "Zebra". A letter that leads to no match must not move
// the selection and rings the bell once.
TEST(EntryList, TypingFindsASubject) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"1", "2", "3"});
    f.startWithFirstArchive();
    f.app->archive().changeEntry(2, [](EntryRecord& r) { r.header.setSubject("Zebra"); });
    f.ui.type("ze");
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 2);
    f.ui.type("q");  // nothing begins so: the selection stays and the bell sounds
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 2);
    EXPECT_EQ(f.ui.bells(), 1);
}

// Walks through each menu with the cursor, collects what the bottom line showed on the way, and
// then looks for the hint of each enabled item in that collection.
TEST(Menus, EveryItemShowsItsHintAsTheMenuMoves) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"1", "2"});
    f.startWithFirstArchive();
    const auto menus = shell::menuBarDefinition();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        f.ui.press("F10");
        // Reaching menu m with m presses relies on F10 starting at the first menu each time.
        for (std::size_t i = 0; i < m; ++i) f.ui.press("Right");
        std::set<std::string> shown;
        // Twice as many steps as items leave room for the press that opens the menu and for going
        // round; the set drops the repeated lines. The line is read before each Down, so the first
        // reading is that of the bar.
        for (std::size_t step = 0; step < 2 * menus[m].items.size(); ++step) {
            shown.insert(f.ui.trimmedLine(27));
            f.ui.press("Down");
        }
        // Esc leaves the menu; a second one only while the bar is still active.
        f.ui.press("Esc");
        if (f.ui.trimmedLine(27).find("F4 Einsehen") == std::string::npos) f.ui.press("Esc");
        // The next round must begin with the menu closed, or its keys would land elsewhere; hence
        // the ASSERT.
        ASSERT_THAT(f.ui.line(27), HasSubstr("F4 Einsehen"));
        for (const auto& item : menus[m].items) {
            if (item.text.empty()) continue;
            // Long hints run under the free-space figure at the right: their start tells.
            const std::string hint(std::string(shell::hintFor(item.helpContext)).substr(0, 40));
            const bool found = std::any_of(shown.begin(), shown.end(), [&](const std::string& line) {
                return line.find(hint) != std::string::npos;
            });
            // Items whose command is disabled may be skipped by the cursor.
            if (f.app->commandEnabled(item.command)) {
                EXPECT_TRUE(found) << hint;
            }
        }
    }
}

TEST(Program, UsableOnAnEightyByTwentyFourTerminal) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    // Resized before the start, so that the first layout is already made for the small screen.
    f.ui.resize(80, 24);
    f.startWithFirstArchive();
    EXPECT_THAT(f.ui.line(23), HasSubstr("Alt+X Feierabend"));
    EXPECT_THAT(f.screen(), HasSubstr("Eintrag 2"));
    f.ui.press("Down Enter");
    EXPECT_THAT(f.screen(), HasSubstr("program B;"));
    f.ui.resize(94, 28);
    // The bottom line has moved from row 23 to row 27 and now shows the viewer's keys.
    EXPECT_THAT(f.ui.line(27), HasSubstr("F5 Eintragsliste"));
    f.ui.press("Alt+X");
    EXPECT_TRUE(f.ui.finished());
}

}  // namespace
}  // namespace snibox

namespace snibox {
namespace {

TEST(Program, TinyTerminalsDoNotBreakIt) {
    // Below 80 x 24 the layout cannot fit, but nothing may crash, and growing back works.
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.startWithFirstArchive();
    // One program goes through all the sizes, so each round starts from the state the last one
    // left. The last size is larger than usual, which tests growth straight from a single cell.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{40, 10}, {10, 3}, {1, 1}, {200, 60}}) {
        f.ui.resize(w, h);
        f.ui.press("Down Enter F3 Alt+F3 Esc");
    }
    f.ui.resize(94, 28);
    // F5 brings the list back, so the check does not depend on which window the rounds ended in.
    f.ui.press("F5");
    EXPECT_THAT(f.screen(), HasSubstr("Bedeutung der Flags"));
    f.ui.press("Alt+X");
    EXPECT_TRUE(f.ui.finished());
}

}  // namespace
}  // namespace snibox
