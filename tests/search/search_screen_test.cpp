// The search through the program's screens: the dialog's coupled choices, the boxes,
// and the archive that is open at the end.
#include <sys/stat.h>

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
        testing::writeArchive(
            f.dir.file("A.SWG"), {{"eine Maus", "X"}, {"kein Tier", "X"}, {"MAUS", "MAUS"}}, "Archiv A");
        testing::writeArchive(f.dir.file("B.SWG"), {{"noch eine maus", ""}}, "Archiv B");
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

// A result kept under "~.SWG" (naming cancelled) is open; a new search asks before it
// replaces it, and "Nein" is the default.
TEST_F(SearchScreen, AKeptResultIsReplacedOnlyWhenTheUserSaysSo) {
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Alt+D Enter Esc");
    ASSERT_EQ(f.app->archive().archivePath, f.dir.file("~.SWG"));
    const std::string kept = testing::readFileBytes(f.dir.file("~.SWG"));

    for (const char* answer : {"Enter", "Esc"}) {
        f.ui.press("F7");
        f.ui.type("tier");
        f.ui.press("Alt+D Enter");
        ASSERT_THAT(screen(), HasSubstr("Soll es überschrieben werden?"));
        f.ui.press(answer);
        EXPECT_THAT(screen(), Not(HasSubstr("Datei mit Suchergebnis benennen"))) << answer;
        EXPECT_EQ(testing::readFileBytes(f.dir.file("~.SWG")), kept) << answer;
        EXPECT_TRUE(f.app->archive().archiveOpen) << answer;
        EXPECT_EQ(f.app->archive().archivePath, f.dir.file("~.SWG")) << answer;
        EXPECT_EQ(f.app->archive().entryIndex.size(), 3u) << answer;
    }

    f.ui.press("F7");
    f.ui.type("tier");
    f.ui.press("Alt+D Enter");
    f.ui.press("Alt+J");
    ASSERT_THAT(screen(), HasSubstr("Es wurden 1 passende Einträge gefunden."));
    f.ui.press("Esc");
    EXPECT_EQ(f.app->archive().archivePath, f.dir.file("~.SWG"));
    EXPECT_EQ(f.app->archive().entryIndex.size(), 1u);
    EXPECT_THAT(screen(), HasSubstr("Suche nach: \"TIER\""));
}

// Extending a named result while "~.SWG" is still there: the kept result is no input,
// so only the matches of A and B are added.
TEST_F(SearchScreen, ExtendingDoesNotCountAKeptResultAgain) {
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Alt+D Enter");
    f.ui.type("abc");
    f.ui.press("Enter");
    ASSERT_EQ(f.app->archive().archivePath, f.dir.file("!abc.SWG"));
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Alt+D Enter Esc");  // a kept ~.SWG of three entries
    ASSERT_TRUE(std::filesystem::exists(f.dir.file("~.SWG")));

    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Tab Down Space Tab Down Enter");  // "Alle ~D~ateien", "Er~w~eiternd"
    ASSERT_THAT(screen(), HasSubstr("Zu erweiternde Ziel-Datei"));
    f.ui.press("Enter");  // !abc.SWG comes first
    EXPECT_THAT(screen(), HasSubstr("Es wurden 3 passende Einträge"));
    f.ui.press("Enter");
    EXPECT_EQ(f.app->archive().archivePath, f.dir.file("!abc.SWG"));
    EXPECT_EQ(f.app->archive().entryIndex.size(), 6u);
}

// An extended target that the archive core then refuses to open: after its box the
// archive open before the search is open again.
TEST_F(SearchScreen, AResultThatCannotBeOpenedGivesThePreviousArchiveBack) {
    testing::writeArchive(f.dir.file("!BROKEN.SWG"), {{"alt", ""}}, "Alte Ergebnisse");
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Tab Down Space Tab Down Enter");
    ASSERT_THAT(screen(), HasSubstr("Zu erweiternde Ziel-Datei"));
    f.ui.press("Enter");
    ASSERT_THAT(screen(), HasSubstr("Es wurden 3 passende Einträge"));
    // Spoiled behind the search's back before it is opened: the banner of a description
    // at the end, but a first header that promises more data than the file has.
    const ArchiveDescription description = ArchiveDescription::make(kBannerSearchResult, "Kaputt", 0);
    std::string broken(300, '\xFF');
    broken.append(reinterpret_cast<const char*>(description.bytes.data()), description.bytes.size());
    testing::writeFileBytes(f.dir.file("!BROKEN.SWG"), broken);
    f.ui.press("Enter");
    EXPECT_THAT(screen(), HasSubstr("Fehler"));
    EXPECT_FALSE(f.app->archive().archiveOpen);
    f.ui.press("Enter");
    EXPECT_TRUE(f.app->archive().archiveOpen);
    EXPECT_EQ(f.app->archive().archivePath, f.dir.file("A.SWG"));
}

// More matches than an archive may hold: the result stops at 65535 entries, a box says
// how many were left out, and the result opens.
TEST_F(SearchScreen, TheResultStopsAtTheMostEntriesAndOpens) {
    for (const char* name : {"M1.SWG", "M2.SWG", "M3.SWG"})
        testing::writeFileBytes(f.dir.file(name), testing::manyEntriesArchive(30000, "MAUS"));
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Alt+U Alt+D Enter");  // keys only: A's third entry and the 90000
    EXPECT_THAT(screen(), HasSubstr("Das Suchergebnis ist auf 65535"));
    EXPECT_THAT(screen(), HasSubstr("24466 Treffer"));
    f.ui.press("Enter");
    ASSERT_THAT(screen(), HasSubstr("Es wurden 65535 passende Einträge gefunden."));
    f.ui.press("Enter");
    EXPECT_TRUE(f.app->archive().archiveOpen);
    EXPECT_EQ(f.app->archive().archivePath, f.dir.file("!grepswg.SWG"));
    EXPECT_EQ(f.app->archive().entryIndex.size(), 65535u);
}

// A pipe among the archives neither hangs the search nor stops it.
TEST_F(SearchScreen, APipeAmongTheArchivesIsReportedAndTheRestSearched) {
    ASSERT_EQ(::mkfifo(f.dir.file("P.SWG").c_str(), 0600), 0);
    f.ui.press("F7");
    f.ui.type("maus");
    f.ui.press("Alt+D Enter");
    EXPECT_THAT(screen(), HasSubstr("1 Archiv übergangen"));
    EXPECT_THAT(screen(), HasSubstr("P.SWG"));
    f.ui.press("Enter");
    EXPECT_THAT(screen(), HasSubstr("Es wurden 3 passende Einträge gefunden."));
}

}  // namespace
}  // namespace snibox
