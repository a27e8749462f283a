// The change-directory dialog on real temporary directory trees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "dialog_session.h"
#include "dialog_test_support.h"
#include "dialogs/ui/ch_dir_dialog.h"
#include "dialogs/ui/directory_tree_view.h"
#include "platform/file_helpers.h"
#include "ui/history_store.h"
#include "ui/input_line.h"

using namespace snibox;
using namespace snibox::dialogs;
using namespace snibox::testing;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Positions in the dialog: the directory line's text begins at (4,3), the tree's at
// (4,6), the buttons at column 34.
constexpr int kTreeX = 4, kTreeY = 6, kButtonX = 34;

// Drives the change-directory dialog with keys and clicks on a small real directory tree. It
// compares the drawn text, the directory the dialog shows and the current directory of the
// process. A test calls open() first, which starts the dialog and returns while it still waits for
// input. Later key presses and clicks go through s_.ui, and finished() tells whether the dialog
// has closed. The helpers that read or click at a place count from origin_, which open() sets, so
// they work only after it.
class ChDirDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeDir(tree_, "alt");
        makeDir(tree_, "neu");
        makeDir(tree_, "neu/tief");
        // A hidden directory that must not appear: the layout test expects only "alt" and "neu"
        // below the start directory, then an empty row.
        makeDir(tree_, ".versteckt");
        root_ = tree_.path().string();
    }
    // Fills in only what the test left empty. The start directory is also listed as a drive, so it
    // stands directly below "Laufwerke" and its entries begin at row 2, however deep the temporary
    // directory lies. Tests go on using the returned dialog after it has finished.
    ChDirDialog& open(ChDirOptions o) {
        if (o.drives.empty()) o.drives = {"/", root_};
        if (o.startDirectory.empty()) o.startDirectory = root_;
        auto& d = s_.make<ChDirDialog>(o, &history_);
        s_.run(d);
        origin_ = d.origin();
        return d;
    }
    // Text in the dialog's coordinates.
    std::string at(int x, int y, int len) const { return s_.ui.text(origin_.x + x, origin_.y + y, len); }
    // Rows count from 0, which is "Laufwerke" until the tree scrolls.
    std::string treeRow(int i) const { return at(kTreeX, kTreeY + i, 28); }
    std::string lineText() const { return at(4, 3, 26); }
    void doubleClickAt(int x, int y) { s_.ui.doubleClick(origin_.x + x, origin_.y + y); }
    // "~N~eu" shares its letter with the label "Verzeichnis-~N~ame", which comes first:
    // Alt+N goes to the directory line, so the button is clicked.
    void clickNeu() { s_.ui.click(origin_.x + 38, origin_.y + 12); }

    TempDir current_{true};  // OK changes the current directory; this puts it back
    TempDir tree_;
    std::string root_;
    // The dialog gets a pointer to this store. Declared before s_, it is destroyed after the
    // session.
    ui::HistoryStore history_;
    DialogSession s_;
    ui::Point origin_;
};

TEST_F(ChDirDialogTest, LayoutAndTreeOfTheStartDirectory) {
    ChDirOptions o;
    o.withHelpButton = true;
    o.drivesOnly = false;
    o.historyId = 7;
    open(o);
    // Centred; five buttons need three more rows than the 18 of the dialog.
    EXPECT_EQ(origin_, (ui::Point{23, 3}));
    EXPECT_THAT(at(0, 0, 48), HasSubstr(" Verzeichnis wechseln "));
    EXPECT_EQ(at(3, 2, 16), "Verzeichnis-Name");
    EXPECT_EQ(at(3, 5, 16), "Verzeichnis-Baum");
    EXPECT_EQ(at(30, 3, 3), "▐↓▌");  // the history list beside the line
    EXPECT_THAT(lineText(), StartsWith(root_.substr(0, 25)));
    EXPECT_THAT(treeRow(0), StartsWith("Laufwerke "));
    // The path is cut to 20 characters because its length varies: with the three line-drawing
    // characters it stays within the 28 columns that treeRow reads.
    EXPECT_THAT(treeRow(1), StartsWith("└─┬" + root_.substr(0, 20)));
    EXPECT_THAT(treeRow(2), StartsWith("  ├──alt "));
    // "neu" has a subdirectory, but "tief" appears only after a change into "neu".
    EXPECT_THAT(treeRow(3), StartsWith("  └──neu "));
    EXPECT_THAT(treeRow(4), StartsWith("    "));
    EXPECT_THAT(at(kButtonX, 6, 12), HasSubstr("Wechseln"));
    EXPECT_THAT(at(kButtonX, 9, 12), HasSubstr("Zurück"));
    EXPECT_THAT(at(kButtonX, 12, 12), HasSubstr("Neu"));
    EXPECT_THAT(at(kButtonX, 15, 12), HasSubstr("OK"));
    EXPECT_THAT(at(kButtonX, 18, 12), HasSubstr("Hilfe"));
}

TEST_F(ChDirDialogTest, DrivesOnlyListsTheDrivesWithoutNeu) {
    ChDirOptions o;
    o.drivesOnly = true;
    o.changeProcessDirectory = false;
    open(o);
    auto& ui = s_.ui;
    EXPECT_THAT(treeRow(0), StartsWith("Laufwerke "));
    EXPECT_THAT(treeRow(1), StartsWith("├──/ "));
    EXPECT_THAT(treeRow(2), StartsWith("└──" + root_.substr(0, 20)));
    EXPECT_FALSE(ui.contains("Neu"));
    // Without "Neu" the buttons below it move up: OK stands at row 12 where the full dialog has it
    // at row 15.
    EXPECT_THAT(at(kButtonX, 12, 12), HasSubstr("OK"));
    EXPECT_THAT(at(kButtonX, 15, 12), Not(HasSubstr("Hilfe")));
}

TEST_F(ChDirDialogTest, WechselnZurueckAndOK) {
    const std::string before = currentDirectory();
    auto& d = open({});
    auto& ui = s_.ui;
    // Alt+B goes to the tree, End to its last row and Alt+W presses "Wechseln".
    ui.press("Alt+B End Alt+W");  // "neu"
    EXPECT_EQ(d.shownDirectory(), root_ + "/neu");
    EXPECT_THAT(lineText(), HasSubstr("/neu"));
    EXPECT_THAT(treeRow(2), StartsWith("  └─┬neu "));
    EXPECT_THAT(treeRow(3), StartsWith("    └──tief "));
    EXPECT_TRUE(d.treeView()->focused());
    EXPECT_EQ(currentDirectory(), before);  // nothing changed yet

    ui.press("Alt+Z");  // back to the process's current directory
    EXPECT_EQ(d.shownDirectory(), before);

    ui.press("Alt+N");
    ui.press("Home Shift+End Del");
    // The line break at the end is the Enter key, which presses OK. The slash after "tief" is
    // typed on purpose: the resulting directory comes without it.
    ui.type(root_ + "/neu/tief/\n");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(s_.result, ui::cmOK);
    EXPECT_EQ(d.directory(), root_ + "/neu/tief");
    EXPECT_EQ(currentDirectory(), root_ + "/neu/tief");
}

TEST_F(ChDirDialogTest, CancelLeavesTheCurrentDirectory) {
    const std::string before = currentDirectory();
    open({});
    // Changes the shown directory before giving up with Esc. Only OK may carry a change over to
    // the process.
    s_.ui.press("Alt+B End Alt+W Down Alt+W Esc");
    ASSERT_TRUE(s_.ui.finished());
    EXPECT_EQ(s_.result, ui::cmCancel);
    EXPECT_EQ(currentDirectory(), before);
}

TEST_F(ChDirDialogTest, DoubleClickChangesToTheEntryAndTheRootShowsTheDrives) {
    auto& d = open({});
    auto& ui = s_.ui;
    doubleClickAt(kTreeX + 3, kTreeY + 2);  // "alt"
    EXPECT_EQ(d.shownDirectory(), root_ + "/alt");
    // Moves the clock of the test on, so that the next clicks count as a new double click and do
    // not join the last one.
    ui.advance(std::chrono::milliseconds(1000));
    doubleClickAt(kTreeX + 1, kTreeY);  // "Laufwerke"
    EXPECT_EQ(d.shownDirectory(), "Laufwerke");
    EXPECT_THAT(treeRow(1), StartsWith("├──/ "));
    ui.press("Enter");  // OK with "Laufwerke" in the line
    EXPECT_TRUE(ui.contains("Ungültiges Verzeichnis.")) << ui.screenText();
    // This Enter only closes the message box, the dialog stays open behind it.
    ui.press("Enter");
    EXPECT_FALSE(ui.finished());
}

TEST_F(ChDirDialogTest, InvalidDirectoryIsRefused) {
    auto& d = open({});
    auto& ui = s_.ui;
    // A relative name that does not exist, a path with ".." to a missing directory, and blanks
    // alone. Each round must close its message box before the next one can type into the line.
    for (const std::string& typed : {std::string("gibtsnicht"), root_ + "/alt/../fehlt", std::string("   ")}) {
        ui.press("Alt+N Home Shift+End Del");
        ui.type(typed + "\n");
        EXPECT_TRUE(ui.contains("Ungültiges Verzeichnis.")) << typed;
        EXPECT_TRUE(ui.contains("Fehler"));
        ui.press("Enter");
        EXPECT_FALSE(ui.finished()) << typed;
    }
    // A relative name is taken from the start directory.
    ui.press("Alt+N Home Shift+End Del");
    ui.type("alt\n");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(d.directory(), root_ + "/alt");
    EXPECT_EQ(currentDirectory(), root_ + "/alt");
}

TEST_F(ChDirDialogTest, NeuCreatesADirectoryAndRefusesAnExistingName) {
    auto& d = open({});
    auto& ui = s_.ui;
    // Home selects "Laufwerke" and Down the start directory. The selected entry becomes the parent
    // of the new directory, so the selection has to come before the click on "Neu".
    ui.press("Alt+B Home Down");  // the start directory's entry
    clickNeu();
    ASSERT_TRUE(ui.contains("Verzeichnis erstellen")) << ui.screenText();
    EXPECT_TRUE(ui.contains("Ihre Eingabe:"));
    // "alt" is already there, so creating it must fail and leave the shown directory as it was.
    ui.type("alt\n");
    // The message box wraps the long line.
    EXPECT_TRUE(ui.contains("Fehler beim Erstellen des gewünschten")) << ui.screenText();
    EXPECT_TRUE(ui.contains("Verzeichnisses"));
    ui.press("Enter");
    EXPECT_FALSE(ui.contains("Fehler beim Erstellen"));
    EXPECT_EQ(d.shownDirectory(), root_);

    ui.press("Alt+B Home Down");
    clickNeu();
    ui.type("Mit Blank\n");
    EXPECT_TRUE(isDirectory(root_ + "/Mit Blank"));
    EXPECT_EQ(d.shownDirectory(), root_);
    // The tree is read again after creating: the new name is sorted in between "alt" and "neu",
    // hence row 3 and a branch that goes on below.
    EXPECT_THAT(treeRow(3), StartsWith("  ├──Mit Blank "));
    EXPECT_TRUE(d.treeView()->focused());

    // A name with a slash is no single directory.
    clickNeu();
    ui.type("a/b\n");
    EXPECT_TRUE(ui.contains("Fehler beim Erstellen"));
    ui.press("Enter");
    // Not even the part before the slash may have been created.
    EXPECT_FALSE(fileExists(root_ + "/a"));
}

TEST_F(ChDirDialogTest, VanishedEntriesAreIgnored) {
    auto& d = open({});
    auto& ui = s_.ui;
    // Removed after the tree was read, so the row "neu" is still there to be selected while the
    // directory is gone.
    std::filesystem::remove_all(tree_.file("neu"));
    ui.press("Alt+B End Alt+W");
    EXPECT_EQ(d.shownDirectory(), root_);  // nothing happens
    clickNeu();
    EXPECT_FALSE(ui.contains("Verzeichnis erstellen"));
    // One row above the vanished entry is "alt", which still exists: the dialog goes on working.
    ui.press("Alt+B End Up Alt+W");
    EXPECT_EQ(d.shownDirectory(), root_ + "/alt");
}

TEST_F(ChDirDialogTest, TheHistoryKeepsTheLine) {
    history_.add(7, Cp437Text("/frueher/einmal"));
    ChDirOptions o;
    o.historyId = 7;
    open(o);
    // Column 31 is the arrow in the middle of the history button, which begins at column 30.
    s_.ui.click(origin_.x + 31, origin_.y + 3);
    EXPECT_TRUE(s_.ui.contains("/frueher/einmal")) << s_.ui.screenText();
    s_.ui.press("Esc Enter");  // close the list, OK with the start directory
    ASSERT_TRUE(s_.ui.finished());
    ASSERT_FALSE(history_.items(7).empty());
    // The confirmed line comes before the older entry. The store holds code page 437 text, so the
    // path is converted for the comparison.
    EXPECT_EQ(history_.items(7).front(), toCp437(root_, LineEnds::Glyphs));
}

}  // namespace

namespace {

TEST_F(ChDirDialogTest, NamesThatCodePage437CannotShowComeBackUnchanged) {
    // The byte FF never occurs in valid UTF-8. The literal is split after it so that the "d" is
    // not read as part of the hex escape.
    const std::string odd = root_ +
                            "/b\xFF"
                            "d Übung";
    std::filesystem::create_directory(odd);
    auto& d = open({});
    auto& ui = s_.ui;
    EXPECT_THAT(treeRow(3), StartsWith("  ├──b?d Übung "));
    // Three steps down from "Laufwerke" lead to row 3, the odd name, which the tree draws with a
    // question mark for the byte.
    ui.press("Alt+B Home Down Down Down Alt+W");
    EXPECT_EQ(d.shownDirectory(), odd);
    // OK with the line untouched must give the real name. A path read back from the drawn text
    // would hold the question mark and name no existing directory.
    ui.press("Enter");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(d.directory(), odd);
    EXPECT_EQ(currentDirectory(), odd);
}

}  // namespace
