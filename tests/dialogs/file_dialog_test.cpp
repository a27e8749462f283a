// The file dialog on real temporary directory trees, used as the user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "dialog_session.h"
#include "dialog_test_support.h"
#include "dialogs/ui/dialog_commands.h"
#include "dialogs/ui/file_dialog.h"
#include "dialogs/ui/file_list.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "ui/input_line.h"

using namespace snibox;
using namespace snibox::dialogs;
using namespace snibox::testing;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The dialog's frame is at row 3; without name line the list holds rows 6..17, with name
// line rows 7..17; the list's text begins in column 14.
constexpr int kListX = 14;

// Runs the dialog in a headless session over a fresh directory tree for each test. Keys and clicks
// go in through s_.ui, and the checks read the drawn screen or the dialog's getters. SetUp creates
// matching, other and hidden files and two directories; for "*.pas" they are listed as Alpha.pas,
// beta.pas, FOO.PAS, Archiv, sub and "..", and the key sequences count on that order. TearDown
// checks that wandering through directories has not moved the program's current directory.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        cwdBefore_ = currentDirectory();
        makeFile(tree_, "beta.pas", 20);
        makeFile(tree_, "Alpha.pas", 30);
        foo_ = makeFile(tree_, "FOO.PAS", 1234);
        // Size 1234 and this time are what the information line test expects to read.
        setModified(foo_, localTime(1995, 3, 5, 14, 7));
        makeFile(tree_, "notiz.txt");
        makeFile(tree_, ".versteckt.pas");
        makeDir(tree_, "sub");
        makeFile(tree_, "sub/inner.pas");
        makeDir(tree_, "Archiv");
        // Archiv stays empty, because creating an entry in it would replace this time with the
        // present one.
        setModified(tree_.file("Archiv"), localTime(2023, 10, 1, 8, 30));
    }
    void TearDown() override { EXPECT_EQ(currentDirectory(), cwdBefore_); }

    // Returns while the dialog is still waiting for input. The session owns the dialog, so the
    // reference stays good until the test ends.
    FileDialog& open(const std::string& wildcard, bool withNameLine) {
        auto& d = s_.make<FileDialog>(wildcard, "Laden einer SWAG-Datei"_cp437, withNameLine);
        d.setHelpCtx(hcFileDialog);
        s_.run(d);
        return d;
    }
    std::string listRow(int row) const { return s_.ui.text(kListX, row, 40); }
    std::string dir() const { return dirPath(tree_); }

    TempDir tree_;
    std::string foo_;
    std::string cwdBefore_;
    // Declared after tree_, so the session and its dialogs are destroyed before the directory is
    // removed.
    DialogSession s_;
};

TEST_F(FileDialogTest, LayoutWithoutNameLine) {
    open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    EXPECT_THAT(ui.line(3), HasSubstr(" Laden einer SWAG-Datei "));
    // Information line on top, about the first item, with the directory and its name.
    EXPECT_THAT(ui.text(13, 5, 63),
                StartsWith(" " + toUtf8(toCp437(dir(), LineEnds::Glyphs), LineEnds::Glyphs) + "Alpha.pas"));
    // Files, then directories, then "..".
    EXPECT_THAT(listRow(6), StartsWith("Alpha.pas "));
    EXPECT_THAT(listRow(7), StartsWith("beta.pas "));
    // Matches "*.pas" and sorts after "beta.pas", so neither the wildcard nor the order looks at
    // case.
    EXPECT_THAT(listRow(8), StartsWith("FOO.PAS "));
    EXPECT_THAT(listRow(9), StartsWith("Archiv/ "));
    EXPECT_THAT(listRow(10), StartsWith("sub/ "));
    EXPECT_THAT(listRow(11), StartsWith("../ "));
    // A blank row after ".." shows that nothing else was listed.
    EXPECT_THAT(listRow(12), StartsWith("    "));
    EXPECT_FALSE(ui.contains("notiz.txt"));
    EXPECT_FALSE(ui.contains("versteckt"));
    EXPECT_THAT(ui.text(34, 20, 12), HasSubstr("Laufwerk"));
    EXPECT_THAT(ui.text(51, 20, 11), HasSubstr("OK"));
    EXPECT_THAT(ui.text(66, 20, 11), HasSubstr("Abbruch"));
    // The list has the focus: typing changes nothing visible.
    const std::string before = ui.screenText();
    ui.type("xyz");
    EXPECT_EQ(ui.screenText(), before);
    EXPECT_EQ(s_.app.focusedHelpCtx(), hcFileDialog);
}

// The case of the typed letter picks the kind of entry, while the comparison with the name ignores
// case: "f" finds FOO.PAS and "S" finds sub.
TEST_F(FileDialogTest, TypedLettersFindFilesLowerAndDirectoriesUpper) {
    auto& d = open(dir() + "*.pas", false);
    // Looks the entry up anew on each call, since every key may move the focus.
    auto focused = [&] { return d.fileList()->focusedEntry()->name; };
    s_.ui.type("f");
    EXPECT_EQ(focused(), "FOO.PAS");
    s_.ui.type("x");  // nothing begins with "fx": the focus stays
    EXPECT_EQ(focused(), "FOO.PAS");
    // Two, so that the search is empty again whether or not the failed "x" was kept.
    s_.ui.press("Backspace Backspace");
    s_.ui.type("b");
    EXPECT_EQ(focused(), "beta.pas");
    s_.ui.press("Home");  // another key starts afresh
    s_.ui.type("S");
    EXPECT_EQ(focused(), "sub");
    s_.ui.type("A");  // "SA": no directory, the focus stays
    EXPECT_EQ(focused(), "sub");
}

// The name line takes one row from the list, so the six items fill rows 7 to 12 here, not 6 to 11.
TEST_F(FileDialogTest, LayoutWithNameLine) {
    auto& d = open(dir() + "*.pas", true);
    auto& ui = s_.ui;
    // The name line has the focus and shows the first item.
    EXPECT_EQ(ui.text(14, 5, 10), "Alpha.pas ");
    EXPECT_TRUE(d.nameLine()->focused());
    EXPECT_THAT(listRow(7), StartsWith("Alpha.pas "));
    EXPECT_THAT(listRow(12), StartsWith("../ "));
    // The information line below the list shows the directory.
    EXPECT_THAT(ui.text(13, 20, 31), StartsWith((" " + dir()).substr(0, 31)));
    // The drive button belongs to the variant without name line.
    EXPECT_FALSE(ui.contains("Laufwerk"));
    EXPECT_THAT(ui.text(51, 20, 11), HasSubstr("OK"));
}

TEST_F(FileDialogTest, InformationLineForAFileAndForADirectory) {
    open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    // From Alpha.pas over beta.pas to FOO.PAS; the next Down leaves the files and reaches Archiv.
    ui.press("Down Down");
    EXPECT_THAT(ui.line(5), HasSubstr("FOO.PAS"));
    EXPECT_THAT(ui.line(5), HasSubstr(" 1234     5. Mär 1995 14:07"));
    ui.press("Down");
    EXPECT_THAT(ui.line(5), HasSubstr("Archiv"));
    // A directory shows a word in place of its size, and the hour 8 is padded with a blank, not a
    // zero.
    EXPECT_THAT(ui.line(5), HasSubstr(" Verzeichnis  1. Okt 2023   8:30"));
}

TEST_F(FileDialogTest, TypedNameIsCompletedFromTheWildcard) {
    makeFile(tree_, "test.pas");
    auto& d = open(dir() + "*.pas", true);
    // Typing replaces the suggested "Alpha.pas", and "\n" stands for Enter. "test" has no
    // extension, so it gets the one of "*.pas".
    s_.ui.type("test\n");
    ASSERT_TRUE(s_.ui.finished());
    EXPECT_EQ(s_.result, cmFileOpen);
    EXPECT_EQ(d.getFileName(), dir() + "test.pas");
}

TEST_F(FileDialogTest, TypedNameFromTheRootAndANewName) {
    auto& d = open(dir() + "*.SWG", true);
    // "neu" does not exist; only its directory has to. The extension is taken from the wildcard
    // with its case kept, hence "neu.SWG".
    s_.ui.type(dir() + "sub/neu\n");
    ASSERT_TRUE(s_.ui.finished());
    EXPECT_EQ(d.getFileName(), dir() + "sub/neu.SWG");
}

TEST_F(FileDialogTest, TypedWildcardChangesTheListing) {
    auto& d = open(dir() + "*.pas", true);
    auto& ui = s_.ui;
    // A wildcard in the name line asks for a new listing and not for a file, so the dialog stays
    // open.
    ui.type("*.TXT\n");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(d.wildcard(), "*.TXT");
    EXPECT_THAT(listRow(7), StartsWith("notiz.txt "));
    EXPECT_THAT(listRow(8), StartsWith("Archiv/ "));
    EXPECT_FALSE(ui.contains("Alpha.pas"));
    // The name line shows the wildcard, ready to be typed over.
    EXPECT_EQ(ui.text(14, 5, 6), "*.TXT ");
    // The directory part is taken relative to the listed directory, so one entry changes both
    // directory and wildcard.
    ui.type("sub/*.pas\n");
    EXPECT_EQ(d.directory(), dir() + "sub/");
    EXPECT_THAT(listRow(7), StartsWith("inner.pas "));
}

TEST_F(FileDialogTest, EnteringDirectoriesWithTheKeyboard) {
    auto& d = open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    // End lands on "..", and Up moves to the last directory before it.
    ui.press("End Up Enter");  // "sub/"
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(d.directory(), dir() + "sub/");
    EXPECT_THAT(listRow(6), StartsWith("inner.pas "));
    EXPECT_THAT(listRow(7), StartsWith("../ "));
    EXPECT_THAT(ui.line(5), HasSubstr("sub/inner.pas"));
    ui.press("Down Enter");  // ".." leads back
    EXPECT_EQ(d.directory(), dir());
    // The new listing starts at its first item and not at the directory just left, so Enter takes
    // Alpha.pas.
    ui.press("Enter");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(d.getFileName(), dir() + "Alpha.pas");
}

// Without a name line, "/" or "~" opens one: a path can be typed, Enter goes there as OK
// does, and the line closes again when its directory is listed.
TEST_F(FileDialogTest, TypingASlashOrTildeWithoutNameLineOpensALineForAPath) {
    auto& d = open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    // dir() starts with "/", so its first character opens the line and the rest is typed into it.
    ui.type(dir() + "sub");
    EXPECT_THAT(ui.line(5), HasSubstr(dir() + "sub"));
    ui.press("Enter");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(d.directory(), dir() + "sub/");
    EXPECT_THAT(ui.line(5), HasSubstr("sub/inner.pas"));  // the information pane again
    ui.type("/");
    ui.press("Esc");  // closes the line, not the dialog
    EXPECT_FALSE(ui.finished());
    // The line starts empty again: a "/" left over from before Esc would show up in the file name
    // below.
    ui.type(dir() + "FOO.PAS\n");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(d.getFileName(), dir() + "FOO.PAS");
}

TEST_F(FileDialogTest, TabCompletesATypedPathFromItsDirectoryHiddenNamesOnlyWhenBegun) {
    makeDir(tree_, ".verborgen");
    makeFile(tree_, ".verborgen/drin.pas");
    auto& d = open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    ui.type(dir() + "s");
    ui.press("Tab");  // the one name with "s": the directory
    EXPECT_THAT(ui.line(5), HasSubstr(dir() + "sub/"));
    ui.press("Tab");  // its one entry
    EXPECT_THAT(ui.line(5), HasSubstr(dir() + "sub/inner.pas"));
    ui.press("Esc");
    // ".versteckt.pas" shares only ".ver" with ".verborgen", so the "b" makes the name unique.
    ui.type(dir() + ".verb");
    ui.press("Tab");
    EXPECT_THAT(ui.line(5), HasSubstr(dir() + ".verborgen/"));
    ui.press("Enter");  // a hidden directory, named by the path, is listed
    EXPECT_EQ(d.directory(), dir() + ".verborgen/");
    EXPECT_THAT(listRow(6), StartsWith("drin.pas "));
    // The typed path is absolute, so completion looks in its directory and not in the listed
    // ".verborgen/".
    ui.type(dir() + "A");
    ui.press("Tab");  // "Alpha.pas" and "Archiv": only the common "A"
    // The blank after "A" proves that nothing was added.
    EXPECT_THAT(ui.line(5), HasSubstr(dir() + "A "));
}

TEST_F(FileDialogTest, TildeNamesTheHomeDirectory) {
    const char* before = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer from getenv; after that "before" only tells
    // whether HOME was set at all.
    const std::string saved = before ? before : "";
    ::setenv("HOME", (dir() + "sub").c_str(), 1);
    auto& d = open(dir() + "*.pas", false);
    s_.ui.type("~/inner.pas\n");
    // Restored ahead of the ASSERT, which would leave the test at once and pass the changed HOME
    // on to later tests.
    if (before)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
    ASSERT_TRUE(s_.ui.finished());
    EXPECT_EQ(d.getFileName(), dir() + "sub/inner.pas");
}

TEST_F(FileDialogTest, DoubleClickEntersADirectoryAndTakesAFile) {
    auto& d = open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    // Rows start at 6, so row 10 is the fifth item, after three files and Archiv.
    ui.doubleClick(kListX + 1, 10);  // "sub/"
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(d.directory(), dir() + "sub/");
    // Lets a second pass so that the next clicks do not count as a continuation of the first
    // double click.
    ui.advance(std::chrono::milliseconds(1000));
    ui.doubleClick(kListX + 1, 6);  // "inner.pas"
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(s_.result, cmFileOpen);
    EXPECT_EQ(d.getFileName(), dir() + "sub/inner.pas");
}

// Two messages are told apart. A file name that cannot be taken is an invalid name, even if the
// cause is its missing directory. A wildcard or a trailing "/" asks for a listing, so there the
// directory itself is reported.
TEST_F(FileDialogTest, RefusedNames) {
    auto& d = open(dir() + "*.pas", true);
    auto& ui = s_.ui;
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"neu datei", "Ungültiger Dateiname"},
        {"a;b", "Ungültiger Dateiname"},
        {"nirgends/neu", "Ungültiger Dateiname"},
        {"nirgends/*.pas", "Ungültiges Laufwerk oder Verzeichnis."},
        {"nirgends/", "Ungültiges Laufwerk oder Verzeichnis."},
    };
    for (const Case& c : cases) {
        // Empties the line whatever it holds, so that each case starts alike.
        ui.press("Home Shift+End Del");
        ui.type(std::string(c.typed) + "\n");
        EXPECT_FALSE(ui.finished()) << c.typed;
        EXPECT_TRUE(ui.contains(c.message)) << c.typed << "\n" << ui.screenText();
        EXPECT_TRUE(ui.contains("Fehler")) << c.typed;
        ui.press("Enter");  // O~K~ of the box
        EXPECT_FALSE(ui.contains(c.message)) << c.typed;
        // After the box closes the focus must be back in the name line, or the next case would
        // type elsewhere.
        EXPECT_TRUE(d.nameLine()->focused()) << c.typed;
        EXPECT_EQ(d.directory(), dir());
    }
    // Still usable: a good name is taken.
    ui.press("Home Shift+End Del");
    ui.type("gut\n");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(d.getFileName(), dir() + "gut.pas");
}

// Typed new names with blanks or semicolons are refused, but a file that already exists can be
// picked from the list under such a name.
TEST_F(FileDialogTest, ExistingNamesWithBlanksSemicolonsAndOtherBytesAreTakenAsTheyAre) {
    const std::string odd = std::string(
        "Ma\xFF"
        "rz; 1995.pas");
    makeFile(tree_, odd);
    auto& d = open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    ui.press("Down Down Down");
    // Byte 0xFF is not valid UTF-8 and is drawn as "?"; the file name below must still carry the
    // original byte, or the file could not be opened.
    EXPECT_THAT(ui.line(5), HasSubstr("Ma?rz; 1995.pas"));
    ui.press("Enter");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(d.getFileName(), dir() + odd);
}

TEST_F(FileDialogTest, TooManyFilesWarnsAndKeepsWhatWasRead) {
    auto& d = open(dir() + "*.pas", true);
    auto& ui = s_.ui;
    // The open listing stays as it is; the limit takes effect with the next reading, which "*"
    // starts.
    d.setListLimit(2);
    ui.type("*\n");
    EXPECT_TRUE(ui.contains("Zu viele Dateien.")) << ui.screenText();
    EXPECT_TRUE(ui.contains("Warnung"));
    ui.press("Enter");
    EXPECT_FALSE(ui.contains("Zu viele Dateien."));
    EXPECT_EQ(d.fileList()->range(), 3);  // two items and ".."
}

TEST_F(FileDialogTest, TooManyFilesWhenTheDialogOpens) {
    auto& d = s_.make<FileDialog>(dir() + "*.pas", "Laden"_cp437, false);
    d.setListLimit(1);
    // Reads again under the new limit before the dialog runs, so the warning has to wait until
    // there is a screen to show it on.
    ASSERT_TRUE(d.readDirectory(dir(), "*.pas"));
    s_.run(d);
    EXPECT_TRUE(s_.ui.contains("Zu viele Dateien.")) << s_.ui.screenText();
    s_.ui.press("Enter");
    EXPECT_FALSE(s_.ui.contains("Zu viele Dateien."));
    // One file within the limit, plus ".." which is not counted against it.
    EXPECT_EQ(d.fileList()->range(), 2);
    EXPECT_THAT(listRow(7), StartsWith("../ "));
}

TEST_F(FileDialogTest, DirectoryThatVanishesWhileTheDialogIsOpen) {
    makeDir(tree_, "weg");
    makeFile(tree_, "weg/a.pas");
    auto& d = open(dir() + "*.pas", false);
    auto& ui = s_.ui;
    // The directories are Archiv, sub and weg, so weg is the one just above "..".
    ui.press("End Up");  // "weg/"
    // Removed only after it was listed, so Enter meets an entry that no longer exists.
    std::filesystem::remove_all(tree_.file("weg"));
    ui.press("Enter");
    EXPECT_TRUE(ui.contains("Ungültiges Laufwerk oder Verzeichnis."));
    ui.press("Enter");
    // A failed change keeps the old directory, so the listing remains usable.
    EXPECT_EQ(d.directory(), dir());

    // Now the listed directory itself goes away.
    makeDir(tree_, "weg");
    makeFile(tree_, "weg/a.pas");
    ASSERT_TRUE(d.readDirectory(tree_.file("weg"), "*.pas"));
    // The listing was changed by a direct call and not by an event, so the screen has to be
    // redrawn explicitly.
    s_.ui.refresh();
    std::filesystem::remove_all(tree_.file("weg"));
    ui.press("Home Enter");  // "a.pas" in the vanished directory
    EXPECT_TRUE(ui.contains("Ungültiger Dateiname"));
    // The first Enter closes the box, End moves to ".." and the second Enter follows it.
    ui.press("Enter End Enter");  // ".." still leads out
    EXPECT_EQ(d.directory(), dir());
    EXPECT_THAT(listRow(6), StartsWith("Alpha.pas "));
}

TEST_F(FileDialogTest, UnreadableStartDirectoryStillOffersTheWayOut) {
    // A start directory that cannot be read is still kept as the dialog's directory; that gives
    // ".." a parent to lead to.
    auto& d = open(dir() + "gibtsnicht/*.pas", false);
    EXPECT_THAT(listRow(6), StartsWith("../ "));
    s_.ui.press("Enter");
    EXPECT_EQ(d.directory(), dir());
}

TEST_F(FileDialogTest, SymlinkLoopIsNotListedAndLinkedDirectoriesWork) {
    // The two links point at each other, so neither resolves to a file. "kreis-a.pas" is left out
    // although its name matches the wildcard.
    std::filesystem::create_symlink(tree_.file("kreis-b"), tree_.file("kreis-a.pas"));
    std::filesystem::create_symlink(tree_.file("kreis-a.pas"), tree_.file("kreis-b"));
    std::filesystem::create_directory_symlink(tree_.file("sub"), tree_.file("zu-sub"));
    auto& d = open(dir() + "*.pas", false);
    EXPECT_FALSE(s_.ui.contains("kreis"));
    s_.ui.press("End Up Enter");  // "zu-sub/"
    // The path keeps the link's name and is not resolved to "sub/".
    EXPECT_EQ(d.directory(), dir() + "zu-sub/");
    EXPECT_THAT(listRow(6), StartsWith("inner.pas "));
}

TEST_F(FileDialogTest, DriveButtonListsTheChosenDrive) {
    TempDir other;
    makeFile(other, "fremd.pas");
    const std::string otherDrive = other.path().string();
    auto& d = s_.make<FileDialog>(dir() + "*.pas", "Laden"_cp437, false);
    // Set before the dialog runs and in place of the machine's own drives, so the tree is the same
    // everywhere; this is why open() is not used.
    d.setDrives({"/", otherDrive});
    s_.run(d);
    auto& ui = s_.ui;
    ui.press("Alt+L");
    ASSERT_TRUE(ui.contains("Verzeichnis wechseln")) << ui.screenText();
    EXPECT_TRUE(ui.contains("Laufwerke"));
    EXPECT_TRUE(ui.contains("├──/"));
    EXPECT_TRUE(ui.contains("└──" + otherDrive));
    EXPECT_FALSE(ui.contains("Neu"));
    // Alt+B moves into the tree, where End reaches the last drive.
    ui.press("Alt+B End Alt+W Enter");  // the other drive, change to it, OK
    EXPECT_FALSE(ui.contains("Verzeichnis wechseln"));
    EXPECT_EQ(d.directory(), otherDrive + "/");
    EXPECT_THAT(listRow(6), StartsWith("fremd.pas "));

    // Cancelled: the listing stays.
    ui.press("Alt+L Esc");
    // Esc closes only the inner dialog; the file dialog keeps its listing and needs an Esc of its
    // own.
    EXPECT_EQ(d.directory(), otherDrive + "/");
    ui.press("Esc");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(s_.result, ui::cmCancel);
}

TEST_F(FileDialogTest, CancelAfterWanderingAround) {
    // Makes an empty directory the current one, so that a wildcard without a path starts there. It
    // has to be undone at the end of the body, before TearDown compares.
    TempDir current(true);
    const std::string here = currentDirectory();
    auto& d = open("*.pas", false);
    EXPECT_EQ(d.directory(), here + "/");
    s_.ui.press("Enter");  // ".." is the only item of the empty directory
    // Where temporary directories live depends on the machine, so only the change is checked.
    EXPECT_NE(d.directory(), here + "/");
    s_.ui.press("Esc");
    ASSERT_TRUE(s_.ui.finished());
    EXPECT_EQ(s_.result, ui::cmCancel);
    EXPECT_EQ(currentDirectory(), here);
}

}  // namespace
