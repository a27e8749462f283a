// The program as a user meets it: start-up, the load dialog, the entry list and the
// viewer, editing an entry and saving, the command states, the clock, the screen saver.
#include "shell/shell_test_support.h"

#include "platform/file_helpers.h"
#include "program/command_ids.h"
#include "shell/entry_list_window.h"
#include "shell/screen_saver.h"
#include "ui/desktop.h"

namespace snibox {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;

// Drives the program through a headless session: keys go in, simulated time is advanced, and the
// tests read back screen lines, command states, the archive and the files on disk. Each test has
// its own ProgramFixture with its own directory, so the tests share nothing but these three
// constant texts. Archives are made before the program starts; start() stops at the load dialog,
// while startWithFirstArchive() goes on to the entry list. Places in the list and in entryIndex
// count from 0, the entry numbers on the screen and in currentNumber from 1.
const std::string kText1 = "program Eins;\r\nbegin\r\n  WriteLn('eins');\r\nend.\r\n\x1a";
const std::string kText2 = "program Zwei;\r\nbegin\r\nend.\r\n";
const std::string kText3 = "{ drei }\r\n";

TEST(Program, StartsWithTheLoadDialogAndRunsWithoutAnArchiveAfterCancel) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1});
    f.start();
    EXPECT_THAT(f.screen(), HasSubstr("Laden einer SWAG-Datei"));
    EXPECT_THAT(f.screen(), HasSubstr("TEST.SWG"));
    f.ui.press("Esc");
    EXPECT_THAT(f.screen(), Not(HasSubstr("Laden einer SWAG-Datei")));
    // These commands need no archive and must stay usable after the dialog is cancelled; the ones
    // in the next loop act on an archive, an entry or a text and must be off.
    for (shell::CommandId allowed : {shell::cmQuit, shell::cmDosShell, shell::cmChangeArchive, shell::cmAbout})
        EXPECT_TRUE(f.app->commandEnabled(allowed)) << allowed;
    for (shell::CommandId off : {shell::cmSaveChanges,
                                 shell::cmEntryList,
                                 shell::cmViewEntry,
                                 shell::cmEditorOn,
                                 shell::cmNextEntry,
                                 shell::cmCut,
                                 shell::cmPositionEntry})
        EXPECT_FALSE(f.app->commandEnabled(off)) << off;
    // Esc with no window does nothing, not even a bell.
    f.ui.press("Esc");
    EXPECT_EQ(f.ui.bells(), 0);
    f.ui.press("Alt+X");
    EXPECT_TRUE(f.ui.finished());
    // The settings are written at the end even though no archive was opened.
    EXPECT_TRUE(fileExists(f.dir.file("snibox.ini")));
}

TEST(Program, ListViewerAndBackWithEsc) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1, kText2, kText3}, "Mein Thema");
    f.startWithFirstArchive();
    EXPECT_THAT(f.ui.line(1), HasSubstr("Mein Thema - Übersicht aller Einträge"));
    EXPECT_THAT(f.screen(), HasSubstr("Eintrag 2"));
    EXPECT_THAT(f.screen(), HasSubstr("Bedeutung der Flags vor den Einträgen:"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("F4 Einsehen"));

    f.ui.press("Down Enter");
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  2"));
    EXPECT_THAT(f.ui.line(2), HasSubstr("gesamt: 3"));
    EXPECT_THAT(f.ui.line(2), HasSubstr("Quelle: QUELLE2.PAS"));
    EXPECT_THAT(f.ui.line(3), HasSubstr("Autor 2"));
    EXPECT_THAT(f.ui.line(3), HasSubstr("aufgenommen: 07.03.96 (03:00)"));
    // The length counts the CR LF pairs: 15 + 7 + 6 = 28 bytes for the three lines of kText2.
    EXPECT_THAT(f.ui.line(4), HasSubstr("Bytes: " + std::to_string(kText2.size())));
    EXPECT_THAT(f.screen(), HasSubstr("program Zwei;"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("F5 Eintragsliste"));

    // The grey keys move through the entries.
    f.ui.press("Grey+");
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  3"));
    EXPECT_THAT(f.screen(), HasSubstr("{ drei }"));
    f.ui.press("Grey+");  // nothing further: disabled, so the key is not handled
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  3"));

    f.ui.press("Esc");  // viewer -> list, the same entry selected
    EXPECT_THAT(f.screen(), HasSubstr("Bedeutung der Flags"));
    // Entry 3 is at place 2. The list was left at entry 2, so it has followed the grey key pressed
    // in the viewer.
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 2);
    f.ui.press("Esc");  // list -> load dialog
    EXPECT_THAT(f.screen(), HasSubstr("Laden einer SWAG-Datei"));
    f.ui.press("Esc");
}

TEST(Program, EditingAnEntryAndSavingWritesTheArchive) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1, kText2});
    f.startWithFirstArchive();
    f.ui.press("Enter");  // view entry 1
    f.ui.press("F3");     // editor mode
    EXPECT_THAT(f.ui.line(27), HasSubstr("Alt-F3 Betrachtermodus"));
    // Quitting is off in editor mode, because the typed text reaches the archive only on the way
    // out of it, at Alt+F3.
    EXPECT_FALSE(f.app->commandEnabled(shell::cmQuit));
    f.ui.press("Alt+X");  // cannot end the program now
    EXPECT_FALSE(f.ui.finished());
    f.ui.type("{neu} ");
    f.ui.press("Grey+");  // types a "+" instead of moving on
    f.ui.press("Alt+F3");
    // Alt+F3 has stored the text in the open archive: the entry gets the flag E and a new source,
    // and saving becomes possible. The working file now exists, but TEST.SWG gets the new text
    // only with F11.
    EXPECT_THAT(f.ui.line(2), HasSubstr("Flags: E"));
    EXPECT_THAT(f.ui.line(2), HasSubstr("Quelle: bearbeitet"));
    EXPECT_TRUE(f.app->commandEnabled(shell::cmSaveChanges));
    EXPECT_TRUE(f.app->archive().archiveChanged);
    EXPECT_TRUE(fileExists(f.dir.file(kWorkingFileName)));

    f.ui.press("F11");
    EXPECT_THAT(f.screen(), HasSubstr("speichern?"));
    f.ui.press("Alt+J");
    // Saving keeps the former archive under the name TEST.bak.
    EXPECT_TRUE(fileExists(f.dir.file("TEST.bak")));
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_THAT(f.screen(), HasSubstr("{neu} +program Eins;"));
    // The flag E stands for changes not yet saved, so it goes with the save, while the new source
    // stays in the header.
    EXPECT_THAT(f.ui.line(2), Not(HasSubstr("Flags: E")));

    f.ui.press("Alt+X");
    EXPECT_TRUE(f.ui.finished());
    EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName)));
    // The saved archive holds the new text.
    EntryBuffers buffers;
    // Reads the file back with the archive functions alone, after the program has ended, so that
    // what is checked comes from the disk and not from the program's memory.
    ArchiveEvents quiet;
    ArchiveState state(buffers, quiet);
    state.setArchivePath(f.dir.file("TEST.SWG"));
    ASSERT_TRUE(openArchive(state, 0).ok());
    // The first 13 bytes are enough to show the order: "{neu} " has 6, the typed plus is the
    // seventh, and 6 of the old text follow.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffers.text.data()), state.textLength).substr(0, 13),
              "{neu} +progra");
    EXPECT_EQ(state.entryIndex[0].header.source(), "bearbeitet"_cp437);
    EXPECT_TRUE(closeArchive(state).ok());
}

TEST(Program, LeavingTheEditorUnchangedStoresNothing) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1, kText2});
    f.startWithFirstArchive();
    f.ui.press("Enter F3 Alt+F3");
    // Alt+F3 stores only a modified text. If it stored each time, merely looking at an entry in
    // editor mode would mark the archive as changed and create the working file.
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmSaveChanges));
    EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName)));
}

TEST(Program, DiscardingAskedAndAnsweredNoChangesNothing) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1, kText2});
    f.startWithFirstArchive();
    f.ui.press("Enter F3");
    f.ui.type("x");
    // Alt+F3 first moves the typed x into the open archive, so that Alt+F11 has a change to
    // discard.
    f.ui.press("Alt+F3 Alt+F11");
    EXPECT_THAT(f.screen(), HasSubstr("verwerfen?"));
    f.ui.press("Alt+N");
    EXPECT_TRUE(f.app->archive().archiveChanged);
    f.ui.press("Alt+F11 Alt+J");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    // Discarding reads the old state again and writes no archive, so no backup may appear either.
    EXPECT_FALSE(fileExists(f.dir.file("TEST.bak")));
    EXPECT_THAT(f.screen(), HasSubstr("program Eins;"));
    EXPECT_THAT(f.screen(), Not(HasSubstr("xprogram")));
}

TEST(Program, MarkingAndPositioningInTheList) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"1", "2", "3", "4", "5"});
    f.startWithFirstArchive();
    f.ui.press("Space");
    EXPECT_THAT(f.screen(), HasSubstr("\u25BA       1 Eintrag 1"));
    EXPECT_TRUE(f.app->archive().archiveChanged);  // marks count with the default settings
    // firstMarked holds an entry number counted from 1, not an index.
    EXPECT_EQ(f.app->archive().firstMarked, 1);

    // Entry 2 to the place of entry 4.
    f.ui.press("Down Ctrl+F5");
    EXPECT_THAT(f.ui.line(27), HasSubstr("Auswahlbalken an gewünschte Position und ENTER drücken"));
    EXPECT_FALSE(f.app->commandEnabled(shell::cmQuit));
    f.ui.press("Down Down Enter");
    std::string order;
    // The last character of each subject is the entry's original number, which spells the order as
    // a string. This works for up to nine entries, as the subjects then end in a single digit.
    for (const auto& r : f.app->archive().entryIndex) order += r.header.subject().back();
    // Entry 2 is taken out, which leaves 1345, and put in again as the fourth: 13425. The bar
    // stays on the moved entry, at place 3.
    EXPECT_EQ(order, "13425");
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 3);
    EXPECT_TRUE(f.app->commandEnabled(shell::cmQuit));
    // The number in front is the new place, the subject still the old one.
    EXPECT_THAT(f.screen(), HasSubstr("   4 Eintrag 2"));

    // Positioning, then Esc: nothing moves.
    f.ui.press("Ctrl+F5 Up Esc");
    order.clear();
    for (const auto& r : f.app->archive().entryIndex) order += r.header.subject().back();
    EXPECT_EQ(order, "13425");
    EXPECT_TRUE(f.app->commandEnabled(shell::cmQuit));
}

TEST(Program, UnhandledKeysBellInTheListAndInDialogs) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1});
    f.start();
    f.ui.press("F12");  // in the load dialog
    EXPECT_EQ(f.ui.bells(), 1);
    // Enter opens the archive and rings no bell, so the second bell comes from F12 in the list.
    f.ui.press("Enter F12");
    EXPECT_EQ(f.ui.bells(), 2);
}

TEST(Program, MessageBoxTimeOutRunsOnTheClock) {
    // The clock counts the time-out down in every modal loop, so a box that closes by
    // itself needs nothing but the program's idle work.
    struct Case {
        std::uint16_t flags;
        bool closes;
    };
    for (const Case& c : {Case{0x2402, true}, Case{0x0402, false}, Case{0x4401, false}}) {
        ProgramFixture f;
        f.makeProgram();
        ui::CommandId answer = 0;
        // showMessage returns only when the box is closed, so it runs inside the session, and the
        // answer comes out through the captured variable.
        f.ui.start([&] { answer = f.app->showMessage("Kurz und bündig", c.flags); });
        EXPECT_THAT(f.screen(), HasSubstr("Kurz und bündig"));
        f.ui.advance(3500ms);
        EXPECT_EQ(f.ui.finished(), c.closes) << c.flags;
        if (c.closes) {
            // A box that times out answers as if it had been cancelled; without that, answer would
            // still be 0.
            EXPECT_EQ(answer, ui::cmCancel);
        }
        // Boxes that do not close by themselves are still open here. The session has to end before
        // answer, which the lambda refers to, goes out of scope at the end of the round.
        f.ui.stop();
    }
}

TEST(Program, ClockAndFreeMemoryAtTheRightEnds) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1});
    f.startWithFirstArchive();
    // A little over a second, so that the clock is drawn at least once by the idle work.
    f.ui.advance(1100ms);
    // Both fields end at the right edge: 85 + 9 and 76 + 18 are both 94. After the change to 100
    // columns they have moved along, as 91 + 9 and 82 + 18 are 100, and the free memory is on the
    // new last line, 29.
    EXPECT_THAT(f.ui.text(85, 0, 9), ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9] *"));
    EXPECT_THAT(f.ui.text(76, 27, 18), HasSubstr("frei"));
    f.ui.resize(100, 30);
    EXPECT_THAT(f.ui.text(91, 0, 9), ::testing::MatchesRegex("[0-9:]{8} *"));
    EXPECT_THAT(f.ui.text(82, 29, 18), HasSubstr("frei"));
}

TEST(Program, ScreenSaverWearsTheScreenAwayAndTheWakingKeyDoesNothingElse) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1, kText2});
    f.startWithFirstArchive();
    // 301 idle seconds bring the saver on; the 3 seconds after that give it time to draw its dots.
    f.ui.advance(301s);
    f.ui.advance(3s);
    EXPECT_TRUE(f.app->screenSaver().active());
    const std::string worn = f.screen();
    EXPECT_THAT(worn, HasSubstr("\u2219"));  // the small dots of the stars
    f.ui.press("Down");                      // only wakes the screen
    EXPECT_FALSE(f.app->screenSaver().active());
    // The bar has not moved: the key that wakes the screen is used up by that, and only the next
    // Down reaches the list.
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 0);
    EXPECT_THAT(f.screen(), Not(HasSubstr("\u2219")));
    f.ui.press("Down");
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 1);
}

TEST(Program, RemembersTheArchiveAndEntryForTheNextStart) {
    ProgramFixture first;
    first.makeArchive("TEST.SWG", {kText1, kText2, kText3});
    first.startWithFirstArchive();
    first.ui.press("Down Down Alt+X");
    ASSERT_TRUE(first.ui.finished());
    const std::string ini = readFileBytes(first.dir.file("snibox.ini"));
    // The file stores the place counted from 0, so the third entry is written as 2 and comes back
    // below as currentNumber 3.
    EXPECT_THAT(ini, HasSubstr("Eintrag=2"));

    ui::HeadlessSession again;
    // The second run uses the directory of the first, where the settings and the archive lie;
    // first has to live until the end of the test for that.
    ProgramPlaces places{first.dir.path().string(), first.dir.path().string() + "/"};
    auto& app = again.own<shell::MainApp>(again.backend(), places);
    again.run(app);
    EXPECT_THAT(again.screenText(), Not(HasSubstr("Laden einer SWAG-Datei")));
    EXPECT_EQ(app.archive().currentNumber, 3);
    again.press("Alt+X");
}

TEST(Program, ExitRemovesScratchFilesAndKeepsBackupsUnlessAsked) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1});
    for (const char* name : {"~", "~.pas", "~.exe", "~.o", "OLD.bak", "X.___"})
        testing::writeFileBytes(f.dir.file(name), "x");
    f.start();
    f.ui.press("Esc Alt+X");
    ASSERT_TRUE(f.ui.finished());
    // Files ending in .___ are removed at the end of the program; backups stay with the default
    // settings.
    EXPECT_FALSE(fileExists(f.dir.file("X.___")));
    EXPECT_TRUE(fileExists(f.dir.file("OLD.bak")));
    // The compiler's scratch files live in a directory of each run's own: these are the user's.
    for (const char* kept : {"~", "~.pas", "~.exe", "~.o"}) EXPECT_TRUE(fileExists(f.dir.file(kept))) << kept;
}

TEST(Program, InfoBoxAndMenus) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {kText1});
    f.start();
    // F10 highlights "Programm" with its hint; Enter opens it.
    f.ui.press("Esc F10");
    // F10 only highlights the menu's title. The item text appears once Enter has opened it.
    EXPECT_THAT(f.screen(), Not(HasSubstr("zu DOS")));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Alles auf Programmebene..."));
    f.ui.press("Right");
    EXPECT_THAT(f.ui.line(27), HasSubstr("Alles auf Archivebene..."));
    f.ui.press("Left Enter");
    EXPECT_THAT(f.screen(), HasSubstr("zu DOS"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Zwischendurch mal Dos aufrufen"));
    // The item for DOS is the first and highlighted on opening, so one Down leads to the info box.
    f.ui.press("Down Enter");
    EXPECT_THAT(f.screen(), HasSubstr("Programm-Info"));
    EXPECT_THAT(f.screen(), HasSubstr("Version 3.00"));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), Not(HasSubstr("Programm-Info")));
    // With no archive the archive menu's items are grey and cannot be chosen.
    f.ui.press("Alt+A");
    EXPECT_THAT(f.screen(), HasSubstr("Änderungen sichern"));
    f.ui.press("Esc");
}

}  // namespace
}  // namespace snibox
