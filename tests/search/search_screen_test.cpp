// The search through the program's screens: the dialog's coupled choices, the boxes,
// and the archive that is open at the end.
#include <chrono>
#include <filesystem>

#include "../shell/shell_test_support.h"
#include "search_test_support.h"

namespace snibox {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

struct SearchScreen : ::testing::Test {
    void SetUp() override {
        // A.SWG is opened first; B.SWG and the result archive are in the same directory.
        testing::writeArchive(f.dir.file("A.SWG"), {{"eine Maus", "X"}, {"kein Tier", "X"}, {"MAUS", "MAUS"}},
                              "Archiv A");
        // One match here and two in A.SWG give the three hits that a search over all archives
        // reports.
        testing::writeArchive(f.dir.file("B.SWG"), {{"noch eine maus", ""}}, "Archiv B");
        // Starting comes last, because the program opens an archive that must already be on disk.
        f.startWithFirstArchive();
    }
    std::string screen() const { return f.screen(); }
    testing::ProgramFixture f;
};

TEST_F(SearchScreen, OpenArchiveMarksAndTheBoxClosesByItself) {
    f.ui.press("F7");
    ASSERT_THAT(screen(), HasSubstr("Archiveinträge suchen"));
    // Typed in small letters, the text still finds entries 1 and 3; entry 2 matches in neither
    // text nor keys.
    f.ui.type("maus");
    f.ui.press("Enter");
    EXPECT_THAT(screen(), HasSubstr("Es wurden 2 passende Einträge"));
    // No key is pressed: the passing of time alone has to close the box.
    f.ui.advance(2500ms);
    EXPECT_THAT(screen(), Not(HasSubstr("passende Einträge")));
    EXPECT_EQ(f.app->archive().firstMarked, 1);
    EXPECT_EQ(f.app->archive().lastMarked, 3);
    EXPECT_FALSE(hasFlag(f.app->archive().entryIndex[1], efMarked));
}

// Both ways out, an empty text and Esc after typing, must show no box and leave no marks.
TEST_F(SearchScreen, EmptyTextOrCancelEndsSilently) {
    f.ui.press("F7 Enter");
    EXPECT_THAT(screen(), Not(HasSubstr("Information")));
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Esc");
    EXPECT_THAT(screen(), Not(HasSubstr("Information")));
    EXPECT_EQ(f.app->archive().firstMarked, kNoMarkedEntry);
}

TEST_F(SearchScreen, NarrowingDisablesAllArchives) {
    f.ui.press("F7");
    f.ui.type("maus");
    // Alt+E picks narrowing first, so Alt+D has no effect and the search stays in the open
    // archive. No entry is marked there, hence the message.
    f.ui.press("Alt+E Alt+D Enter");  // "Alle Dateien" cannot be chosen while narrowing
    EXPECT_THAT(screen(), HasSubstr("Keiner der markierten Einträge"));
    EXPECT_THAT(screen(), HasSubstr("Alle Markierungen wurden"));
}

TEST_F(SearchScreen, AllArchivesDisablesNarrowingAndNamesTheResult) {
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Alt+D Alt+E Enter");  // narrowing cannot be chosen: a new result
    ASSERT_THAT(screen(), HasSubstr("Datei mit Suchergebnis benennen"));
    EXPECT_THAT(screen(), HasSubstr("Es wurden 3 passende Einträge gefunden."));
    EXPECT_THAT(screen(), HasSubstr("!grepswg"));
    // Typing replaces the suggested name. Only abcdefgh is taken, and with the leading ! the name
    // is cut to eight characters again: !abcdefg.
    f.ui.type("abcdefghij");
    f.ui.press("Enter");
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("!abcdefg.SWG")));
    // The running result must have become the named file, not been left beside it.
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("~.SWG")));
    EXPECT_EQ(f.app->archive().archivePath, f.dir.file("!abcdefg.SWG"));
    EXPECT_EQ(f.app->archive().entryIndex.size(), 3u);
    EXPECT_THAT(screen(), HasSubstr("Suche nach: \"MAUS\""));
}

TEST_F(SearchScreen, CancelledNamingKeepsTheRunningResult) {
    f.ui.press("F7");
    f.ui.type("maus");
    // Enter starts the search and Esc leaves the naming box; the hits stay in ~.SWG, which remains
    // the open archive.
    f.ui.press("Alt+D Enter Esc");
    EXPECT_EQ(f.app->archive().archivePath, f.dir.file("~.SWG"));
    EXPECT_TRUE(f.app->archive().archiveOpen);
}

TEST_F(SearchScreen, NothingInAnyArchiveReopensThePreviousOne) {
    f.ui.press("F7");
    f.ui.type("katze");
    f.ui.press("Alt+D Enter");
    EXPECT_THAT(screen(), HasSubstr("In keinem Archiv des eingestellten"));
    f.ui.advance(4500ms);
    EXPECT_THAT(screen(), Not(HasSubstr("In keinem Archiv")));
    // Without hits no running result may stay behind, and A.SWG has to be open again as it was
    // before the search.
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("~.SWG")));
    EXPECT_TRUE(f.app->archive().archiveOpen);
    EXPECT_THAT(f.app->archive().archivePath, HasSubstr("A.SWG"));
}

TEST_F(SearchScreen, ExtendingATargetThatIsNoArchiveIsRefused) {
    // First in the file dialog, and never scanned itself.
    testing::writeFileBytes(f.dir.file("!JUNK.SWG"), std::string(400, 'c'));
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Tab Down Space Tab Down Enter");  // "Alle ~D~ateien", "Er~w~eiternd"
    ASSERT_THAT(screen(), HasSubstr("Zu erweiternde Ziel-Datei"));
    // Enter takes the file that stands first in the dialog; ! sorts before the letters, so that is
    // !JUNK.SWG.
    f.ui.press("Enter");
    EXPECT_THAT(screen(), HasSubstr("ist kein SWAG-Archiv"));
    f.ui.press("Enter");
    // The target is refused before anything is written to it: its 400 bytes are unchanged.
    EXPECT_EQ(testing::readFileBytes(f.dir.file("!JUNK.SWG")), std::string(400, 'c'));
    EXPECT_THAT(f.app->archive().archivePath, HasSubstr("A.SWG"));
}

}  // namespace
}  // namespace snibox
