// The options dialogs in the whole program, driven through the headless session: from
// the menu "Optionen", on real directories, to the settings and the INI file at exit.
#include <filesystem>

#include "../shell/shell_test_support.h"
#include "settings/settings.h"

using namespace snibox;
using namespace snibox::testing;
using ::testing::HasSubstr;

namespace {

// The desktop begins below the menu bar: a dialog at (x,y) of the desktop is at (x,y+1).
constexpr ui::Point kGeneral{5, 1};
// Column 0, since this dialog is 78 cells wide with its right border at x 77.
constexpr ui::Point kCompiler{0, 1};
// Screen row, counted from 0 at the menu bar, that shows the hint of the focused control.
constexpr int kStatusRow = 27;

// Runs the program over a temporary directory that serves as its current directory. A test
// prepares its files, calls start(), opens a dialog by key, and then reads screen cells relative
// to the dialog's corner or the settings in the running program. Nothing can be driven after
// iniAtExit(), because that ends the program.
class OptionsTest : public ::testing::Test {
protected:
    // Starts the program (with this INI file, if any) and closes the load dialog.
    void start(const std::string& ini = {}) {
        // Must come before f.start(), which is when the program reads its settings.
        if (!ini.empty()) writeFileBytes(f.dir.file("snibox.ini"), ini);
        f.start();
        f.ui.press("Esc");
    }
    void openGeneral() { f.ui.press("Alt+O A"); }
    void openCompiler() { f.ui.press("Alt+O C"); }
    // A reference into the running program, so it shows what a dialog has stored and not what is
    // merely typed into it.
    Settings& settings() { return f.app->state().settings; }
    std::string dir() const { return f.dir.path().string(); }
    // The length counts screen cells, not bytes: the 31 cells of "Verzeichnis für Archiv-Dateien:"
    // come back as 32 bytes of UTF-8.
    std::string at(ui::Point d, int x, int y, int len) const { return f.ui.text(d.x + x, d.y + y, len); }
    // The visible text of an input line at (x,y) of the dialog, 47 cells wide.
    std::string field(ui::Point d, int y) const {
        // Reading begins at column 4, where the text starts. At most 46 cells come back, so a path
        // compared through this helper must fit into them.
        std::string t = at(d, 4, y, 46);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        // The padding is cut off, which lets callers compare with a plain path.
        return t;
    }
    std::string status() const { return f.ui.line(kStatusRow); }
    void click(ui::Point d, int x, int y) { f.ui.click(d.x + x, d.y + y); }
    // In the change-directory dialog, which opens with its directory line selected.
    void chooseTyped(const std::string& path) {
        // A failing ASSERT leaves just this helper; the calling test runs on. It also requires the
        // helper to return void.
        ASSERT_TRUE(f.ui.contains("Verzeichnis wechseln"));
        f.ui.type(path);
        f.ui.press("Enter");
    }
    // Quits with Alt+X, which writes the INI file, and returns its bytes. It can be called once
    // per test, as the last step on the program; a test with several checks keeps the result.
    std::string iniAtExit() {
        f.ui.press("Alt+X");
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(f.ui.finished());
        return readFileBytes(f.dir.file("snibox.ini"));
    }

    ProgramFixture f;
};

// Pins the texts and positions of the dialog, then walks the focus with Tab to check the order of
// the controls through their hints.
TEST_F(OptionsTest, GeneralDialogLayoutAndFocusOnTheFirstButton) {
    start();
    openGeneral();
    EXPECT_EQ(at(kGeneral, 0, 0, 1), "╔");
    EXPECT_EQ(at(kGeneral, 69, 22, 1), "╝");
    EXPECT_THAT(at(kGeneral, 0, 0, 70), HasSubstr(" Programm-Einstellungen "));
    EXPECT_EQ(at(kGeneral, 4, 2, 31), "Verzeichnis für Archiv-Dateien:");
    EXPECT_EQ(at(kGeneral, 4, 5, 31), "Verzeichnis für Import-Dateien:");
    EXPECT_EQ(at(kGeneral, 4, 8, 31), "Verzeichnis für Export-Dateien:");
    // Without an INI file the archive, import and export directories start out as the current
    // directory, so the three rows show the same path.
    for (int y : {3, 6, 9}) {
        EXPECT_EQ(field(kGeneral, y), dir());
        EXPECT_THAT(at(kGeneral, 53, y, 12), HasSubstr("Wechseln"));
    }
    EXPECT_EQ(at(kGeneral, 4, 11, 40), "Dateiname für Extrahieren von Einträgen:");
    EXPECT_EQ(at(kGeneral, 48, 11, 10), " SWAG0000 ");
    EXPECT_EQ(at(kGeneral, 4, 13, 42), "Minimaler Plattenplatz in KB (100..20000):");
    EXPECT_EQ(at(kGeneral, 48, 13, 10), " 2000     ");
    EXPECT_EQ(at(kGeneral, 4, 15, 11), "Allgemeines");
    // The default 5: remember the archive, store the marks.
    EXPECT_EQ(at(kGeneral, 3, 16, 41), " [X] Aktuelle Archiveinstellungen merken ");
    // The boxes stand for bits of EinstellungenMerken in screen order: 5 is 1 + 4, which ticks the
    // first and the third and leaves this second one empty.
    EXPECT_EQ(at(kGeneral, 3, 17, 38), " [ ] INI-Datei im Programmverzeichnis ");
    EXPECT_EQ(at(kGeneral, 3, 18, 35), " [X] Bestimmte Markierungen merken ");
    EXPECT_EQ(at(kGeneral, 3, 19, 31), " [ ] Sicherheitskopien löschen ");
    EXPECT_EQ(at(kGeneral, 3, 20, 42), " [ ] automatischer Kopf für neuen Eintrag ");
    EXPECT_THAT(at(kGeneral, 52, 16, 13), HasSubstr("OK"));
    EXPECT_THAT(at(kGeneral, 52, 18, 13), HasSubstr("Abbrechen"));
    // "W~e~chseln" has the focus: its marks and its hint.
    EXPECT_EQ(at(kGeneral, 53, 3, 1), "►");
    EXPECT_THAT(status(), HasSubstr("Einstellen des Standardverzeichnisses für die Archiv"));
    // From here each Tab moves one control on: the button for the import directory, the one for
    // the export directory, then the file name field.
    f.ui.press("Tab");
    EXPECT_THAT(status(), HasSubstr("Einstellen des Standardverzeichnisses für Quelldateien"));
    f.ui.press("Tab");
    EXPECT_THAT(status(), HasSubstr("Einstellen des Standardverzeichnisses für extrahierte"));
    f.ui.press("Tab");
    EXPECT_THAT(status(), HasSubstr("Dateiname, falls Eintrag ohne Unit- oder Programmnamen"));
}

// Starts with an INI file so that filled fields are seen too: the compiler path, one of the four
// lists, and Zielumgebung=2, which marks the third button because the values count from 0.
TEST_F(OptionsTest, CompilerDialogLayout) {
    start("[Compiler]\r\nCompiler=/opt/bp/bin/bpc.exe\r\nUnit-Pfad=/opt/bp/units;\r\nZielumgebung=2\r\n");
    openCompiler();
    EXPECT_EQ(at(kCompiler, 0, 0, 1), "╔");
    EXPECT_EQ(at(kCompiler, 77, 21, 1), "╝");
    EXPECT_THAT(at(kCompiler, 0, 0, 78), HasSubstr(" Compiler-Einstellungen "));
    EXPECT_EQ(at(kCompiler, 4, 2, 43), "Name und Pfad des Kommandozeilen-Compilers:");
    EXPECT_EQ(field(kCompiler, 3), "/opt/bp/bin/bpc.exe");
    EXPECT_THAT(at(kCompiler, 51, 3, 14), HasSubstr("Wechseln"));
    const char* labels[] = {"Verzeichnisse für TPL- und CFG-Dateien:",
                            "Verzeichnisse für Include-Dateien:",
                            "Verzeichnisse für Unit-Dateien:",
                            "Verzeichnisse für Objekt-Dateien:"};
    for (int i = 0; i < 4; ++i) {
        // Gives the field rows 6, 9, 12 and 15, each with its label one row above. The unit list
        // is therefore on row 12 and the object list on row 15, which the clicks in the later
        // tests rely on.
        const int y = 6 + 3 * i;
        // Each label holds one "ü", two bytes in UTF-8 but one cell on screen, hence the size less
        // one.
        EXPECT_EQ(at(kCompiler, 4, y - 1, static_cast<int>(std::string(labels[i]).size()) - 1), labels[i]) << labels[i];
        EXPECT_THAT(at(kCompiler, 51, y, 10), HasSubstr("Leeren"));
        EXPECT_THAT(at(kCompiler, 62, y, 13), HasSubstr("Erweitern"));
    }
    EXPECT_EQ(field(kCompiler, 12), "/opt/bp/units;");
    EXPECT_EQ(at(kCompiler, 4, 17, 13), "Zielumgebung:");
    EXPECT_EQ(at(kCompiler, 19, 17, 20), " ( ) DOS Real-Mode  ");
    EXPECT_EQ(at(kCompiler, 19, 18, 25), " ( ) DOS Protected-Mode  ");
    EXPECT_EQ(at(kCompiler, 19, 19, 14), " (•) Windows  ");
    EXPECT_THAT(at(kCompiler, 51, 19, 10), HasSubstr("OK"));
    EXPECT_THAT(at(kCompiler, 62, 19, 13), HasSubstr("Abbrechen"));
    EXPECT_EQ(at(kCompiler, 51, 3, 1), "►");
    EXPECT_THAT(status(), HasSubstr("Hier MUSS der komplette Pfad von TPC.EXE"));
    // Tab goes from the compiler's button to "Leeren" and then "Erweitern" of the first list.
    f.ui.press("Tab");
    EXPECT_THAT(status(), HasSubstr("Löscht alle Pfade der gewählten Option"));
    f.ui.press("Tab");
    EXPECT_THAT(status(), HasSubstr("Fügt der gewählten Option einen weiteren Pfad hinzu"));
}

// OK takes 100 to 20000 with both ends included; 50, 20001 and an empty field are refused with a
// message. Letters are dropped while typing, so "1a5b0" leaves 150 and "xyz" leaves nothing.
TEST_F(OptionsTest, ThresholdIsCheckedOnOk) {
    struct Case {
        const char* typed;
        const char* shown;  // what the field shows (letters never appear)
        bool accepted;
    } cases[] = {
        {"50", "50", false},
        {"100", "100", true},
        {"20000", "20000", true},
        {"20001", "20001", false},
        {"", "", false},
        {"1a5b0", "150", true},
        {"xyz", "", false},
    };
    start();
    // The cases share one running program, so each must leave the dialog closed for the next one
    // to open it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openGeneral();
        f.ui.press("Alt+P");  // the label: the field, all of it selected
        // Deleting is needed for the cases "" and "xyz", which put no character in place of the
        // selected text; the old number would stay and be accepted.
        f.ui.press("Del");
        f.ui.type(c.typed);
        // Ten cells: a blank margin, then the text padded to nine. For 150 that is one blank,
        // three digits and six blanks.
        EXPECT_EQ(at(kGeneral, 48, 13, 10),
                  " " + std::string(c.shown) + std::string(9 - std::string(c.shown).size(), ' '));
        f.ui.press("Enter");
        if (c.accepted) {
            EXPECT_FALSE(f.ui.contains("Programm-Einstellungen"));
            // The threshold belongs to the archive state and not to Settings.
            EXPECT_EQ(f.app->state().archive.minKBDiskFree, std::stoul(c.shown));
            continue;
        }
        EXPECT_TRUE(f.ui.contains("Der eingegebene Wert muß zwischen"));
        EXPECT_TRUE(f.ui.contains("100 und 20000 liegen!"));
        // Closes the message and not the dialog beneath it.
        f.ui.press("Enter");
        // Still open, the field focused and selected: typing replaces it.
        EXPECT_TRUE(f.ui.contains("Programm-Einstellungen"));
        EXPECT_THAT(status(), HasSubstr("Falls weniger Platz vorhanden ist"));
        // A valid number closes the dialog, which also shows that a refusal does not block a later
        // OK.
        f.ui.type("3000");
        f.ui.press("Enter");
        EXPECT_FALSE(f.ui.contains("Programm-Einstellungen"));
        EXPECT_EQ(f.app->state().archive.minKBDiskFree, 3000u);
    }
}

// Changes a number, a name and a check box, leaves with Esc and expects the old values. The second
// half repeats two of the changes with OK, which proves that the keys do reach their controls and
// that the first half does not pass for want of input.
TEST_F(OptionsTest, CancelKeepsEverySetting) {
    start();
    openGeneral();
    f.ui.press("Alt+P");
    f.ui.type("5000");
    f.ui.press("Alt+D");
    f.ui.type("ANDERS");
    // Alt+S toggles the box "Sicherheitskopien löschen"; Esc then cancels the whole dialog.
    f.ui.press("Alt+S Esc");
    EXPECT_EQ(f.app->state().archive.minKBDiskFree, 2000u);
    EXPECT_EQ(settings().NextExpandName, "SWAG0000");
    EXPECT_EQ(settings().EinstellungenMerken, 5u);
    openGeneral();
    f.ui.press("Alt+D");
    f.ui.type("ANDERS");
    f.ui.press("Alt+S Alt+K");
    EXPECT_EQ(settings().NextExpandName, "ANDERS");
    // Just the bit of the toggled box is added; the two default bits stay set.
    EXPECT_EQ(settings().EinstellungenMerken, 5u | kDeleteBackups);
}

// Opening the directory choice from this dialog discards unsaved input in the other controls, even
// when the choice is cancelled. Code that keeps such input would change this behaviour.
TEST_F(OptionsTest, ChangingADirectoryRestoresWhatWasTypedElsewhere) {
    start();
    openGeneral();
    f.ui.press("Alt+D");
    f.ui.type("NEUNAME");
    f.ui.press("Alt+I");  // a box toggled
    EXPECT_EQ(at(kGeneral, 48, 11, 10), " NEUNAME  ");
    f.ui.press("Alt+C");  // "We~c~hseln": the import directory
    ASSERT_TRUE(f.ui.contains("Verzeichnis wechseln"));
    f.ui.press("Esc");
    // Back to the stored name, and below the box is unticked again.
    EXPECT_EQ(at(kGeneral, 48, 11, 10), " SWAG0000 ");
    EXPECT_EQ(at(kGeneral, 3, 17, 6), " [ ] I");
    EXPECT_EQ(field(kGeneral, 6), dir());
}

// The second check box has two hints, one for each state, and Space must exchange them while the
// focus stays where it is.
TEST_F(OptionsTest, HintsOfTheIniSwitchFollowItsState) {
    start();
    openGeneral();
    // From the first button the five steps pass the import button, the export button, the file
    // name and the disk space, and end on the boxes.
    f.ui.press("Tab Tab Tab Tab Tab");  // the check boxes, first item
    EXPECT_THAT(status(), HasSubstr("So wird zum Feierabend der gewählte Archiveintrag"));
    f.ui.press("Down");
    EXPECT_THAT(status(), HasSubstr("Datei SNIBOX.INI steht im Startverzeichnis des Program"));
    f.ui.press("Space");
    EXPECT_THAT(status(), HasSubstr("Datei SNIBOX.INI steht im gleichen Verzeichnis wie SNIB"));
    f.ui.press("Space");
    EXPECT_THAT(status(), HasSubstr("Datei SNIBOX.INI steht im Startverzeichnis des Program"));
}

// Follows a changed directory along its whole way: dialog field, setting, next load dialog, INI
// file.
TEST_F(OptionsTest, NewArchiveDirectoryIsUsedByTheNextLoadDialog) {
    std::filesystem::create_directories(f.dir.file("archive"));
    // The archive lies in the new directory under a name of its own, so finding it in the load
    // dialog shows which directory was listed.
    f.makeArchive("archive/ANDERE.SWG", {"program A;\r\nend.\r\n"});
    start();
    openGeneral();
    f.ui.press("Alt+E");
    chooseTyped(f.dir.file("archive"));
    EXPECT_EQ(field(kGeneral, 3), f.dir.file("archive"));
    // The import directory had the same value before and must not move along with the archive
    // directory.
    EXPECT_EQ(field(kGeneral, 6), dir());
    f.ui.press("Alt+K");
    EXPECT_EQ(settings().SwagDir, f.dir.file("archive"));
    EXPECT_EQ(settings().ImportDir, dir());
    f.ui.press("F6");
    ASSERT_TRUE(f.ui.contains("Laden einer SWAG-Datei"));
    EXPECT_TRUE(f.ui.contains("ANDERE.SWG"));
    // The load dialog has to be closed before the program can be ended from the menu level.
    f.ui.press("Esc");
    EXPECT_THAT(iniAtExit(), HasSubstr("SwagDir=" + f.dir.file("archive") + "\r\n"));
}

TEST_F(OptionsTest, ADirectoryThatVanishedOpensTheChoiceInTheCurrentDirectory) {
    // The directory must exist during start(), because loading replaces a missing one by the
    // current directory. It is removed afterwards, so the dialog still holds a path that has
    // meanwhile gone.
    std::filesystem::create_directories(f.dir.file("weg"));
    start("[Verzeichnisse]\r\nExportDir=" + f.dir.file("weg") + "\r\n");
    std::filesystem::remove(f.dir.file("weg"));
    openGeneral();
    EXPECT_EQ(field(kGeneral, 9), f.dir.file("weg"));
    f.ui.press("Alt+H");
    ASSERT_TRUE(f.ui.contains("Verzeichnis wechseln"));
    f.ui.press("Esc");
    // The choice fell back to the current directory, and cancelling it leaves that starting point
    // in the field instead of the lost path.
    EXPECT_EQ(field(kGeneral, 9), dir());
}

// An emptied list keeps its key in the file with nothing after the "=", while the neighbouring
// list is written unchanged.
TEST_F(OptionsTest, ClearedListIsWrittenEmptyAtExit) {
    start("[Compiler]\r\nUnit-Pfad=/opt/units;\r\nObject-Pfad=/opt/obj;\r\n");
    openCompiler();
    click(kCompiler, 55, 12);  // "Leeren" of the unit directories
    EXPECT_EQ(field(kCompiler, 12), "");
    EXPECT_EQ(field(kCompiler, 15), "/opt/obj;");
    f.ui.press("Alt+K");
    EXPECT_EQ(settings().Unit_Pfad, "");
    // Kept in a variable because the program has ended after this call and two lines are to be
    // checked.
    const std::string ini = iniAtExit();
    EXPECT_THAT(ini, HasSubstr("Unit-Pfad=\r\n"));
    EXPECT_THAT(ini, HasSubstr("Object-Pfad=/opt/obj;\r\n"));
}

// The search lists names that fit ?pc, with or without .exe and in either case: BPC.EXE, fpc and
// tpc.exe appear, gcc and tpc.cfg do not.
TEST_F(OptionsTest, CompilerSearchOffersCompilersAndKeepsItsStartOnCancel) {
    std::filesystem::create_directories(f.dir.file("bp/bin"));
    for (const char* name : {"BPC.EXE", "fpc", "tpc.exe", "gcc", "tpc.cfg"})
        writeFileBytes(f.dir.file(std::string("bp/bin/") + name), "");
    start("[Compiler]\r\nCompiler=" + f.dir.file("bp/bin/tpc.exe") + "\r\n");
    openCompiler();
    f.ui.press("Space");  // "Wechseln" has the focus
    ASSERT_TRUE(f.ui.contains("Kommandozeilen-Compiler ?pc.exe suchen"));
    EXPECT_TRUE(f.ui.contains("BPC.EXE"));
    EXPECT_TRUE(f.ui.contains("fpc"));
    EXPECT_TRUE(f.ui.contains("tpc.exe"));
    EXPECT_FALSE(f.ui.contains("gcc"));
    EXPECT_FALSE(f.ui.contains("tpc.cfg"));
    f.ui.press("Esc");
    // Cancelling leaves the directory in which the search began, so the file name tpc.exe is gone
    // from the field.
    EXPECT_EQ(field(kCompiler, 3), f.dir.file("bp/bin"));

    f.ui.press("Space");  // again, from the directory the field shows now
    ASSERT_TRUE(f.ui.contains("Kommandozeilen-Compiler ?pc.exe suchen"));
    // The list is ordered BPC.EXE, fpc, tpc.exe and begins on the first, so one step down reaches
    // fpc.
    f.ui.press("Down Enter");  // the second file: fpc
    EXPECT_EQ(field(kCompiler, 3), f.dir.file("bp/bin/fpc"));
    f.ui.press("Alt+K");
    EXPECT_EQ(settings().Compiler, f.dir.file("bp/bin/fpc"));
}

// With no compiler set, the search begins in the current directory; Enter takes the first file it
// offers.
TEST_F(OptionsTest, EmptyCompilerPathSearchesTheCurrentDirectory) {
    writeFileBytes(f.dir.file("fpc"), "");
    start();
    openCompiler();
    f.ui.press("Space Enter");
    EXPECT_EQ(field(kCompiler, 3), f.dir.file("fpc"));
}

// Takes one list through every outcome of an extension: added, already listed, list too long, path
// too long, invalid name and cancelled. Refused attempts must leave no trace, so at the end the
// list holds exactly the two accepted directories.
TEST_F(OptionsTest, ExtendingAListFollowsItsRules) {
    // A directory that fits a path setting but not the list behind the first entry, and
    // one that fits no path setting.
    const std::string longDir = f.dir.file(std::string(50, 'l') + "/" + std::string(35, 'm'));
    const std::string tooLongDir = f.dir.file(std::string(60, 'l') + "/" + std::string(60, 'm'));
    // The cases depend on the length n of the temporary path. longDir has n + 87 characters and
    // fits 130 up to n = 43; behind the first entry the list would need 2n + 89, which exceeds 130
    // from n = 21 on. tooLongDir has n + 122 and is too long from n = 9 on.
    ASSERT_LE(longDir.size(), kPathCapacity);
    ASSERT_GT(tooLongDir.size(), kPathCapacity);
    std::filesystem::create_directories(longDir);
    std::filesystem::create_directories(tooLongDir);
    // A valid directory name on disk, but ";" ends an entry in the list, so it would read back as
    // two paths.
    std::filesystem::create_directories(f.dir.file("a;b"));
    std::filesystem::create_directories(f.dir.file("lib"));
    start();
    openCompiler();
    // Hits the "Erweitern" button on row 12, the unit list.
    auto extendUnits = [&] { click(kCompiler, 68, 12); };
    extendUnits();  // starts in the current directory: OK takes it
    ASSERT_TRUE(f.ui.contains("Verzeichnis wechseln"));
    f.ui.press("Enter");
    EXPECT_EQ(field(kCompiler, 12), dir() + ";");

    // The choice starts in the current directory again, so a plain Enter offers the path that is
    // already listed.
    extendUnits();
    f.ui.press("Enter");
    EXPECT_TRUE(f.ui.contains("Dieser Pfad ist bereits erfaßt!"));
    f.ui.press("Enter");
    EXPECT_EQ(field(kCompiler, 12), dir() + ";");

    extendUnits();
    chooseTyped(longDir);
    EXPECT_TRUE(f.ui.contains("Der String wird zu lang!"));
    // The tip belongs to a list that is full; a path that is too long by itself, as below, gets
    // the message without it.
    EXPECT_TRUE(f.ui.contains("Tip: CFG-Datei anlegen"));
    f.ui.press("Enter");

    extendUnits();
    chooseTyped(tooLongDir);
    EXPECT_TRUE(f.ui.contains("Der String wird zu lang!"));
    EXPECT_FALSE(f.ui.contains("Tip: CFG-Datei anlegen"));
    f.ui.press("Enter");

    extendUnits();
    chooseTyped(f.dir.file("a;b"));
    EXPECT_TRUE(f.ui.contains("Ungültiger Dateiname"));
    f.ui.press("Enter");

    extendUnits();
    f.ui.press("Esc");  // cancelled: nothing is added

    extendUnits();
    chooseTyped(f.dir.file("lib"));
    f.ui.press("Alt+K");
    EXPECT_EQ(settings().Unit_Pfad, dir() + ";" + f.dir.file("lib") + ";");
    // The button works on the list of its own row; the first list stays empty.
    EXPECT_EQ(settings().TPL_und_CFG_Pfad, "");
}

// Needs a file system that tells upper and lower case apart, since both directories are created
// side by side. The list must do the same, yet recognise one directory spelled with a trailing
// slash.
TEST_F(OptionsTest, DirectoriesDifferingInCaseAreBothListed) {
    std::filesystem::create_directories(f.dir.file("o/CaseDir"));
    std::filesystem::create_directories(f.dir.file("o/casedir"));
    start();
    openCompiler();
    auto extendObjects = [&] { click(kCompiler, 68, 15); };
    extendObjects();
    chooseTyped(f.dir.file("o/CaseDir"));
    extendObjects();
    chooseTyped(f.dir.file("o/casedir"));
    EXPECT_FALSE(f.ui.contains("Dieser Pfad ist bereits erfaßt!"));
    // The same directory once more, named with a trailing "/".
    extendObjects();
    chooseTyped(f.dir.file("o/casedir/"));
    EXPECT_TRUE(f.ui.contains("Dieser Pfad ist bereits erfaßt!"));
    // Closes the message first, so that Alt+K reaches the dialog's OK.
    f.ui.press("Enter");
    f.ui.press("Alt+K");
    // Entries stand in the order they were added, each closed by a ";".
    EXPECT_EQ(settings().Object_Pfad, f.dir.file("o/CaseDir") + ";" + f.dir.file("o/casedir") + ";");
    EXPECT_THAT(iniAtExit(),
                HasSubstr("Object-Pfad=" + f.dir.file("o/CaseDir") + ";" + f.dir.file("o/casedir") + ";\r\n"));
}

// The buttons are stored as 0, 1 and 2 from top to bottom. Alt+P moves to the middle one and marks
// it in one step, without Space.
TEST_F(OptionsTest, ProtectedModeIsStoredAsOne) {
    start();
    openCompiler();
    f.ui.press("Alt+P");
    EXPECT_EQ(at(kCompiler, 19, 18, 6), " (•) D");
    EXPECT_THAT(status(), HasSubstr("Erzeugt TPP-Unit oder Protected-Mode-EXE"));
    f.ui.press("Alt+K");
    EXPECT_EQ(settings().Zielumgebung, 1);
    EXPECT_THAT(iniAtExit(), HasSubstr("Zielumgebung=1\r\n"));
}

}  // namespace
