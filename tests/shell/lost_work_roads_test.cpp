// Roads on which typed or saved work was lost, or the user was stuck or misled: each
// test walks the road a user took and checks that nothing is lost.
#include "shell/shell_test_support.h"

#include "archive/archive_reader.h"
#include "archive/swag_format.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/file_source_editor.h"
#include "program/command_ids.h"
#include "shell/command_line.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;

// Sends key sequences to a fresh program and compares the screen with the state of the archive,
// the editor and the windows behind it. One test calls parseCommandLine directly and needs no
// program. Entry numbers such as currentNumber count from 1, while entryIndex counts from 0, so
// entry 3 is entryIndex[2]. bigText makes entries just under the limit: at 63990 bytes, 20 typed
// characters lead to 64010, past the 64000 that a stored text may have.
std::string bigText(std::size_t size) {
    std::string text;
    while (text.size() + 13 <= size) text += "x := x + 1;\r\n";
    text.resize(size, ' ');
    return text;
}

TEST(LostWork, ABlockBegunInOneEntryDoesNotSurviveIntoTheNext) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin\r\nend.\r\n", "program B;\r\nbegin\r\nend.\r\n"});
    f.startWithFirstArchive();
    // Ctrl+K B in the viewer, away from it, another entry, editor mode, a jump, a letter.
    f.ui.press("Enter Ctrl+K B Esc Down Enter F3 Ctrl+PgDn");
    f.ui.type("Z");
    f.ui.press("Alt+F3");
    EXPECT_EQ(f.app->archive().currentNumber, 2);
    // The stored text must be entry B's 25 bytes and the Z, 26 in all. Had the block start from
    // entry 1 survived, the jump to the end would have left a selection for the Z to replace, and
    // the length would be smaller.
    EXPECT_EQ(f.app->archive().textLength, std::string("program B;\r\nbegin\r\nend.\r\nZ").size());
}

TEST(LostWork, ARefusedTextIsRefusedAgainAndEditorModeStays) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {bigText(63990), "klein"});
    f.startWithFirstArchive();
    f.ui.press("Enter F3 Ctrl+PgDn");
    f.ui.type("0123456789abcdefghij");
    // The second round shows that the refusal and "Nein" changed nothing: if modified were cleared
    // on the way, the next Alt+F3 would find nothing to store and could leave editor mode without
    // the typed text.
    for (int attempt = 0; attempt < 2; ++attempt) {
        f.ui.press("Alt+F3");
        EXPECT_THAT(f.screen(), HasSubstr("Limit")) << attempt;
        f.ui.press("Enter");
        // Giving the changes up is offered; "Nein" keeps editing.
        EXPECT_THAT(f.screen(), HasSubstr("verwerfen?")) << attempt;
        f.ui.press("Alt+N");
        EXPECT_TRUE(f.app->editorMode()) << attempt;
        EXPECT_TRUE(f.app->viewerEditor().modified) << attempt;
    }
    // Made short enough, the text is stored.
    for (int i = 0; i < 30; ++i) f.ui.press("Backspace");
    f.ui.press("Alt+F3");
    EXPECT_FALSE(f.app->editorMode());
    // A range, because the 30 presses take the 20 typed characters and the 4 blanks at the end of
    // bigText and then cross a CR LF. Whether that pair goes in one press or in two, 63979 or
    // 63980 bytes remain, both inside the bounds.
    EXPECT_GT(f.app->archive().textLength, 63970u);
    EXPECT_LT(f.app->archive().textLength, 64000u);
}

TEST(StuckRoads, AnUnstorableTextCanBeGivenUpKnowingly) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {bigText(63990)});
    f.startWithFirstArchive();
    f.ui.press("Enter F3 Ctrl+PgDn");
    f.ui.type("0123456789abcdefghij");
    // Alt+F3 is refused, Enter closes the box about the limit, and Alt+J answers the question
    // about giving the changes up.
    f.ui.press("Alt+F3 Enter Alt+J");
    EXPECT_FALSE(f.app->editorMode());
    EXPECT_FALSE(f.app->viewerEditor().modified);
    EXPECT_EQ(f.app->viewerEditor().bufLen(), 63990u);  // the stored text is back
    // The refused text never reached the archive, so giving it up leaves nothing to save.
    EXPECT_FALSE(f.app->archive().archiveChanged);
}

TEST(StuckRoads, EditorModeFromTheListDisablesPositioning) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins", "zwei"});
    f.startWithFirstArchive();
    f.ui.press("F3");
    EXPECT_TRUE(f.app->editorMode());
    EXPECT_FALSE(f.app->commandEnabled(shell::cmPositionEntry));
    // Ctrl+F5 is the positioning key and must have no effect here. Otherwise the list would still
    // wait for a target place after Alt+F3, and quitting would stay disabled.
    f.ui.press("Ctrl+F5 Alt+F3");
    EXPECT_FALSE(f.app->entryList()->positioning());
    EXPECT_TRUE(f.app->commandEnabled(shell::cmQuit));
}

TEST(StuckRoads, KeysInTheViewerDoNotReachTheHiddenList) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    f.startWithFirstArchive();
    f.ui.press("Enter");
    f.ui.type("E");  // the subject of every entry begins with it
    f.ui.press("Space");
    // In the list the letter searches by subject and Space marks the selected entry. A key that
    // got through to the hidden list would show up here as another current entry, a mark or a
    // changed archive.
    EXPECT_EQ(f.app->archive().currentNumber, 1);
    EXPECT_FALSE(hasFlag(f.app->archive().entryIndex[0], efMarked));
    EXPECT_FALSE(f.app->archive().archiveChanged);
    // The shown list still answers them.
    f.ui.press("F5 Down Space");
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[1], efMarked));
}

TEST(StuckRoads, SpaceDoesNothingWhilePositioning) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    f.startWithFirstArchive();
    f.ui.press("Ctrl+F5 Down Down Space");
    EXPECT_TRUE(f.app->entryList()->positioning());
    // The entry moves only when Enter is pressed: until then the order is the old one although the
    // bar is already two places further down. Afterwards the former first entry is at index 2.
    EXPECT_EQ(f.app->archive().entryIndex[0].header.subject(), "Eintrag 1"_cp437);
    f.ui.press("Enter");
    EXPECT_EQ(f.app->archive().entryIndex[2].header.subject(), "Eintrag 1"_cp437);
}

TEST(Slips, PositioningTheViewedEntryRenumbersTheHeader) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins", "zwei", "drei"});
    f.startWithFirstArchive();
    // The first Enter drops entry 1 at the third place, the second one opens it in the viewer.
    f.ui.press("Ctrl+F5 Down Down Enter Enter");
    EXPECT_EQ(f.app->archive().currentNumber, 3);
    EXPECT_EQ(f.app->archive().display.number, "3"_cp437);
    // The blank after the 3 ends the number, so a longer one such as 30 would not match.
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  3 "));
}

TEST(Slips, ARefusedOversizedEntryShowsAnEmptyTextBehindItsBox) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program Klein;\r\n", "program Gross;\r\n"});
    {
        // Entry 2 claims 70000 unpacked bytes.
        std::string bytes = testing::readFileBytes(f.dir.file("TEST.SWG"));
        // The scan tells where the header of entry 2 begins in the file. The patch has to be
        // written before the program starts, so that it meets the false size when it opens the
        // archive.
        const auto scan = scanArchive(BinaryFile(f.dir.file("TEST.SWG"), BinaryFile::Mode::Read));
        const std::size_t at = scan.entries[1].headerOffset + hdr::kUnpackedSize;
        // The size is stored with its low byte first: 70000 is 0x11170, which gives the bytes
        // 0x70, 0x11 and 0x01.
        bytes[at] = static_cast<char>(70000 & 0xFF);
        bytes[at + 1] = static_cast<char>((70000 >> 8) & 0xFF);
        bytes[at + 2] = static_cast<char>(70000 >> 16);
        testing::writeFileBytes(f.dir.file("TEST.SWG"), bytes);
    }
    f.startWithFirstArchive();
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), HasSubstr("program Klein"));
    f.ui.press("Grey+");
    EXPECT_THAT(f.screen(), HasSubstr("64000"));  // the box
    EXPECT_THAT(f.screen(), Not(HasSubstr("program Klein")));
    EXPECT_THAT(f.ui.line(4), HasSubstr("Bytes: 0"));
    f.ui.press("Enter");
    // Closing the box must not bring back the length of entry 1, whose text was in the viewer
    // before.
    EXPECT_THAT(f.ui.line(4), HasSubstr("Bytes: 0"));
}

TEST(Slips, TheClipboardWindowClosesWithEscInViewerMode) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins"});
    f.startWithFirstArchive();
    f.ui.press("Enter F3 Alt+F3 Shift+F3");
    f.ui.press("F3 Alt+F3");
    ASSERT_FALSE(f.app->editorMode());
    f.ui.press("Shift+F3");
    // Shift+F3 is for editor mode only; show the window as the menu would.
    f.app->showClipboard();
    f.ui.press("Esc");
    EXPECT_FALSE(f.app->clipboardWindow()->visible());
    EXPECT_TRUE(f.app->viewer().textWindow()->visible());
}

TEST(Slips, TheFreeMemoryKeepsABlankBeforeIt) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins"});
    f.startWithFirstArchive();
    const std::string bottom = f.ui.line(27);
    const auto at = bottom.find("frei");
    ASSERT_NE(at, std::string::npos);
    // Going back from "frei" over digits, units and blanks, this finds the last character of the
    // hint text; the one after it must be a blank. If the line holds no hint text, the result is
    // npos, and npos + 1 wraps to 0, so the first column is checked instead.
    const auto number = bottom.find_last_not_of("0123456789KMB ", at - 1);
    EXPECT_EQ(bottom[number + 1], ' ') << bottom;
}

TEST(CommandLine, ArchiveHelpVersionAndUsageErrors) {
    using shell::CommandLine;
    struct Case {
        std::vector<std::string> arguments;
        CommandLine::Action action;
        std::string archive;
    };
    for (const Case& c : {Case{{}, CommandLine::Action::run, ""},
                          Case{{"MOUSE.SWG"}, CommandLine::Action::run, "/home/p/MOUSE.SWG"},
                          Case{{"../a/B.SWG"}, CommandLine::Action::run, "/home/p/../a/B.SWG"},
                          Case{{"/x/C.SWG"}, CommandLine::Action::run, "/x/C.SWG"},
                          Case{{"--help"}, CommandLine::Action::help, ""},
                          Case{{"A.SWG", "--version"}, CommandLine::Action::version, ""},
                          Case{{"--frobnicate"}, CommandLine::Action::usageError, ""},
                          Case{{"A.SWG", "B.SWG"}, CommandLine::Action::usageError, ""}}) {
        // A relative name is put behind the directory as it stands, so "../a/B.SWG" keeps its
        // dots; an absolute one is taken unchanged. An option wins over an archive named before
        // it: "A.SWG --version" gives version and an empty archive.
        const CommandLine line = shell::parseCommandLine(c.arguments, "/home/p");
        EXPECT_EQ(line.action, c.action) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(line.archive, c.archive);
        if (line.action == CommandLine::Action::usageError) {
            EXPECT_FALSE(line.error.empty());
        }
    }
}

TEST(CommandLine, TheNamedArchiveOpensWithoutTheLoadDialog) {
    ProgramFixture f;
    f.makeArchive("ERSTES.SWG", {"eins"}, "Erstes");
    f.makeArchive("ZWEITES.SWG", {"zwei", "drei"}, "Zweites");
    // Has to be set before start(), which hands it to the program. The second archive is named, so
    // that opening simply the first one found would fail the check of the subject.
    f.startArchive = f.dir.file("ZWEITES.SWG");
    f.start();
    EXPECT_TRUE(f.app->archive().archiveOpen);
    EXPECT_EQ(f.app->archive().archiveSubject.bytes(), "Zweites");
    EXPECT_THAT(f.screen(), Not(HasSubstr("Laden einer SWAG-Datei")));
}

}  // namespace
}  // namespace snibox
