// The archive operations on the screen: the information boxes of deleting, the copy's
// file dialog and refusals, the three dialogs with their layout, keys and results.
#include "../shell/shell_test_support.h"

#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "program/command_ids.h"
#include "shell/entry_list_window.h"

namespace snibox {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// Walks the file on disk afresh through its own read-only handle, so the checks see what the
// program wrote and not its state in memory. A failed walk comes back in the scan's error, so
// callers check the error or the entry count before they index entries.
ArchiveScan scanFile(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    return scanArchive(file);
}

// QUELLE.SWG with three entries is open in the list; ZIEL.SWG with one lies beside it.
struct TwoArchives : ProgramFixture {
    // Both files must exist before the program starts, since the start opens the first archive,
    // here QUELLE.SWG.
    TwoArchives() {
        makeArchive("QUELLE.SWG", {"eins", "zwei", "drei"}, "Quelle");
        makeArchive("ZIEL.SWG", {"ziel"}, "Ziel");
        startWithFirstArchive();
    }
    const ArchiveState& archive() { return app->archive(); }
    // Places count from 0: flags(1) belongs to "Eintrag 2".
    std::uint8_t flags(std::size_t place) { return archive().entryIndex[place].header.flags(); }
};

TEST(DeleteCommand, SelfClosingBoxesAndTheLastUndeletedEntry) {
    ProgramFixture f;
    f.makeArchive("A.SWG", {"eins", "zwei"});
    f.startWithFirstArchive();
    f.ui.press("Del");
    EXPECT_THAT(f.screen(), HasSubstr("Information"));
    EXPECT_THAT(f.ui.line(12), HasSubstr("Eintrag wurde gelöscht."));
    // No key is pressed here: the passing of time alone closes the box.
    f.ui.advance(2500ms);
    EXPECT_THAT(f.screen(), Not(HasSubstr("Eintrag wurde gelöscht.")));
    EXPECT_THAT(f.ui.line(3), HasSubstr("-     1 Eintrag 1"));
    // One undeleted entry is left, and it is selected: it cannot go.
    EXPECT_EQ(f.app->entryList()->selectedPlace(), 1);
    EXPECT_FALSE(f.app->commandEnabled(shell::cmDeleteEntry));
    EXPECT_TRUE(f.app->archive().archiveChanged);

    // The deleted entry can be undeleted; then deleting works again.
    f.ui.press("Up");
    EXPECT_TRUE(f.app->commandEnabled(shell::cmDeleteEntry));
    f.ui.press("Del");
    EXPECT_THAT(f.ui.line(12), HasSubstr("Löschmarke wurde entfernt."));
    f.ui.advance(2500ms);
    EXPECT_THAT(f.screen(), Not(HasSubstr("Löschmarke")));
    EXPECT_FALSE(hasFlag(f.app->archive().entryIndex[0], efDeleted));
    // currentNumber counts from 1 while places count from 0: after Up the first entry is current,
    // which is place 0 and number 1.
    EXPECT_EQ(f.app->archive().currentNumber, 1);
    EXPECT_TRUE(f.app->commandEnabled(shell::cmDeleteEntry));
}

TEST(CopyCommands, MarkedIntoTheChosenArchive) {
    TwoArchives f;
    // The list starts on the first entry and Space does not move the selection, so this marks
    // entries 2 and 3.
    f.ui.press("Down Space Down Space");
    // Taken after the marking, so the comparison at the end shows only what the copy did to the
    // open archive's state.
    const bool changed = f.archive().archiveChanged;
    f.ui.press("Alt+F2");
    EXPECT_THAT(f.screen(), HasSubstr("Zieldatei für Verschieben wählen"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Auswählen: Kleinbuchstaben - Datei"));
    f.ui.press("Down Enter");  // ZIEL.SWG
    const ArchiveScan scan = scanFile(f.dir.file("ZIEL.SWG"));
    // One entry was there and two marked ones are added behind it, 1 + 2 = 3. The assertion stops
    // the test before the indexing below could run past a shorter list.
    ASSERT_EQ(scan.entries.size(), 3u);
    EXPECT_EQ(scan.entries[1].header.subject(), "Eintrag 2"_cp437);
    EXPECT_EQ(scan.entries[2].header.subject(), "Eintrag 3"_cp437);
    // A copy into an existing archive keeps the mark in the copied header; an entry written to a
    // new archive loses it.
    EXPECT_EQ(scan.entries[2].header.flags(), efMarked);
    EXPECT_EQ(f.archive().archiveChanged, changed);
}

TEST(CopyCommands, TheSelectedEntryAloneAndTheRefusals) {
    TwoArchives f;
    // Nothing is marked. The first two Downs select entry 3, and the Down after Ctrl+F2 moves
    // within the file dialog from QUELLE.SWG to ZIEL.SWG.
    f.ui.press("Down Down Ctrl+F2 Down Enter");
    ASSERT_EQ(scanFile(f.dir.file("ZIEL.SWG")).entries.size(), 2u);
    EXPECT_EQ(scanFile(f.dir.file("ZIEL.SWG")).entries[1].header.subject(), "Eintrag 3"_cp437);

    f.ui.press("Ctrl+F2 Enter");  // QUELLE.SWG itself
    EXPECT_THAT(f.screen(), HasSubstr("Quelle und Ziel können nicht"));
    f.ui.press("Enter");

    writeFileBytes(f.dir.file("KAPUTT.SWG"), std::string(400, 'x'));
    f.ui.press("Ctrl+F2 Enter");  // KAPUTT.SWG comes first now
    EXPECT_THAT(f.screen(), HasSubstr("ist kein vollständiges SWAG-Archiv."));
    f.ui.press("Enter");
    // A refused target must keep its content byte for byte.
    EXPECT_EQ(readFileBytes(f.dir.file("KAPUTT.SWG")), std::string(400, 'x'));

    f.ui.press("Ctrl+F2 Esc");
    EXPECT_THAT(f.screen(), Not(HasSubstr("Zieldatei")));
    // Still the original entry and the one copied at the start: neither the two refusals nor the
    // cancelled dialog added anything.
    EXPECT_EQ(scanFile(f.dir.file("ZIEL.SWG")).entries.size(), 2u);
}

TEST(CopyCommands, ATargetOf65535EntriesIsRefusedUnchanged) {
    TwoArchives f;
    // Replaces ZIEL.SWG while the program is already running, so the refusal depends on the copy
    // counting the target's entries when it is chosen.
    testing::writeTinyArchive(f.dir.file("ZIEL.SWG"), kMaxEntries);
    const std::string before = readFileBytes(f.dir.file("ZIEL.SWG"));
    f.ui.press("Ctrl+F2 Down Enter");
    EXPECT_THAT(f.screen(), HasSubstr("enthält bereits 65535 Einträge;"));
    EXPECT_THAT(f.screen(), HasSubstr("ein Archiv fasst höchstens 65535."));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), Not(HasSubstr("enthält bereits")));
    // Compared inside EXPECT_TRUE so that a failure does not print two whole archives of 65535
    // entries.
    EXPECT_TRUE(readFileBytes(f.dir.file("ZIEL.SWG")) == before);
}

TEST(NewArchiveDialog, LayoutKeysAndTheNewFile) {
    TwoArchives f;
    f.ui.press("Down Space Shift+F6");
    EXPECT_THAT(f.ui.line(6), HasSubstr("Angaben zum neuen Archiv"));
    EXPECT_THAT(f.ui.line(8), HasSubstr("Dateiname:"));
    EXPECT_THAT(f.ui.line(10), HasSubstr("Thema:"));
    EXPECT_THAT(f.ui.line(11), HasSubstr("Eigenkomposition:"));
    EXPECT_THAT(f.ui.line(13), HasSubstr("OK"));
    EXPECT_THAT(f.ui.line(13), HasSubstr("Abbrechen"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Angabe des Dateinamens ohne Erweiterung"));
    f.ui.type("NEUESARCHIV");  // eight characters fit
    f.ui.press("Tab");
    EXPECT_THAT(f.ui.line(27), HasSubstr("Der thematische Schwerpunkt des neuen Archives"));
    // The subject field already holds "Eigenkomposition: ". End puts the cursor behind it, so the
    // typed word extends the text to "Eigenkomposition: Grafik".
    f.ui.press("End");
    f.ui.type("Grafik");
    f.ui.press("Enter");
    // Of the eleven typed letters the field kept "NEUESARC", and the dialog added the extension.
    const ArchiveScan scan = scanFile(f.dir.file("NEUESARC.SWG"));
    ASSERT_FALSE(scan.error);
    ASSERT_EQ(scan.entries.size(), 1u);
    EXPECT_EQ(scan.entries[0].header.subject(), "Eintrag 2"_cp437);
    EXPECT_EQ(scan.entries[0].header.flags(), 0);
    EXPECT_EQ(scan.description.subject(), "Eigenkomposition: Grafik"_cp437);
    // The mark is gone from the list; the open archive stays.
    EXPECT_EQ(f.flags(1), 0);
    EXPECT_THAT(f.ui.line(4), Not(HasSubstr("►")));
    EXPECT_EQ(f.archive().archivePath, f.dir.file("QUELLE.SWG"));
}

TEST(NewArchiveDialog, RefusesAnEmptyOrBadNameAndAnExistingArchive) {
    struct Case {
        std::string typed;
        std::string message;
    };
    // "A.B" fails because the name is typed without an extension; "ziel" in lower case still meets
    // the existing ZIEL.SWG.
    for (const Case& c : {Case{"", "Ungültiger Dateiname :-("},
                          Case{"A.B", "Ungültiger Dateiname :-("},
                          Case{"ziel", "Dieses SWAG-Archiv existiert bereits!"}}) {
        // Built anew for each case, so every directory starts with exactly two files.
        TwoArchives f;
        f.ui.press("Shift+F6");
        f.ui.type(c.typed);
        f.ui.press("Enter");
        EXPECT_THAT(f.ui.line(12), HasSubstr(c.message)) << c.typed;
        f.ui.press("Enter");
        EXPECT_THAT(f.screen(), Not(HasSubstr("Angaben zum neuen Archiv"))) << c.typed;
        // The empty braces are the end iterator, so this counts directory entries. Two means that
        // no new file was left behind; a created archive would make it three.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 2) << c.typed;
    }
}

TEST(SubjectDialog, OkRetitlesViewerAndListAndCancelChangesNothing) {
    TwoArchives f;
    f.ui.press("Alt+F6");
    EXPECT_THAT(f.ui.line(6), HasSubstr("Archivbeschreibung der Datei /"));
    EXPECT_THAT(f.ui.line(11), HasSubstr("Quelle"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Eingabe einer treffenderen Themenbeschreibung"));
    f.ui.press("Esc");
    EXPECT_EQ(f.archive().archiveSubject.bytes(), "Quelle");
    EXPECT_FALSE(f.archive().archiveChanged);

    // Without End the typed words would not be sure to land behind "Quelle".
    f.ui.press("Alt+F6 End");
    f.ui.type(" und mehr");
    f.ui.press("Enter");
    EXPECT_EQ(f.archive().archiveSubject.bytes(), "Quelle und mehr");
    EXPECT_TRUE(f.archive().archiveChanged);
    EXPECT_THAT(f.ui.line(1), HasSubstr(" Quelle und mehr "));
    EXPECT_THAT(f.ui.line(1), Not(HasSubstr("Übersicht")));
    // Enter in the list opens the viewer, which must show the new subject as well.
    f.ui.press("Enter");
    EXPECT_THAT(f.ui.line(1), HasSubstr(" Quelle und mehr "));  // the viewer's title
}

TEST(FlagDialog, CancelMarksTheArchiveChangedAndOkClearsTheChosenFlags) {
    TwoArchives f;
    // Marks entries 1 and 2 and leaves the selection on entry 2, which the reset of the current
    // entry below relies on.
    f.ui.press("Space Down Space Ctrl+F6");
    EXPECT_THAT(f.ui.line(4), HasSubstr("speicherbare Flags löschen"));
    EXPECT_THAT(f.ui.line(8), HasSubstr("(•) Gesamte Datei"));
    EXPECT_THAT(f.ui.line(12), HasSubstr("[X] ► (Markiert)"));
    EXPECT_THAT(f.ui.line(15), HasSubstr("[X] ? (erfolglos compiliert)"));
    EXPECT_THAT(f.ui.line(27), HasSubstr("Reset gilt für Markierungen aller Einträge des Archives"));
    f.ui.press("Esc");
    EXPECT_TRUE(f.archive().archiveChanged);
    EXPECT_EQ(f.flags(0), efMarked);

    // Only the selected entry: its mark goes, the other stays.
    f.ui.press("Ctrl+F6 Up");
    // Up moved the choice from the whole file to the current entry, and the hint line follows it.
    EXPECT_THAT(f.ui.line(27), HasSubstr("Reset gilt nur für Markierungen des aktuellen Eintrags"));
    f.ui.press("Enter");
    EXPECT_EQ(f.flags(0), efMarked);
    EXPECT_EQ(f.flags(1), 0);

    // The whole file, with the mark box off: marks stay.
    f.ui.press("Ctrl+F6 Tab Space");
    EXPECT_THAT(f.ui.line(12), HasSubstr("[ ] ► (Markiert)"));
    f.ui.press("Enter");
    EXPECT_EQ(f.flags(0), efMarked);
    // The dialog opens with its defaults again, the whole file and the mark box on. The choices
    // made before are not remembered, so Enter alone clears the last mark.
    f.ui.press("Ctrl+F6 Enter");
    EXPECT_EQ(f.flags(0), 0);
}

}  // namespace
}  // namespace snibox
