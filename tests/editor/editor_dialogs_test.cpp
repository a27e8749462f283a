// The program's editor dialogs as the user sees them: the find, replace and right-margin
// dialogs, the replace prompt's placement, the messages, and write block without a
// selection.
#include "editor_view_test_support.h"

#include "editor/ui/editor_dialogs.h"
#include "ui/history_store.h"

namespace snibox::testing {
namespace {

using ::testing::HasSubstr;

// Puts the program's own dialogs and message box into the shared state, so the tests drive them by
// keys and read them off the screen. Only the file dialog is replaced: it notes its title and
// answers with cancel, so no file is chosen.
class EditorDialogs : public EditorScreen {
protected:
    void SetUp() override {
        EditorScreen::SetUp();
        EditorDialogEnvironment env;
        env.exportDir = [] { return std::string("/tmp"); };
        env.importDir = [] { return std::string("/tmp"); };
        env.history = &history;
        env.fileDialog = [this](const EditorFileDialogRequest& r, std::string&) {
            fileDialogs.push_back(r.title.bytes());
            return kDialogCancel;
        };
        state.editorDialog = makeEditorDialog(*app, env);
        state.messageBox = makeEditorMessageBox(*app);
    }
    // The environment holds a pointer to this store and the file dialog's lambda holds the
    // fixture, so both stay members and not locals of SetUp.
    ui::HistoryStore history;
    std::vector<std::string> fileDialogs;
};

TEST_F(EditorDialogs, FindDialogSearchesForTheTypedText) {
    load("eins zwei Zwei");
    start();
    ui.press("Ctrl+Q F");
    EXPECT_TRUE(ui.contains(" Text suchen "));
    EXPECT_TRUE(ui.contains("zu suchender Text"));
    EXPECT_TRUE(ui.contains("Groß/klein unterscheiden"));
    EXPECT_TRUE(ui.contains("Nur ganze Worte"));
    ui.type("Zwei");
    // Alt+G turns on case sensitivity. The text has "zwei" at 5 and "Zwei" at 10, so a selection
    // starting at 10 shows that the option took effect.
    ui.press("Alt+G Enter");
    EXPECT_FALSE(ui.contains(" Text suchen "));
    EXPECT_EQ(editor->selStart(), 10u);
    EXPECT_EQ(state.findText, "Zwei"_cp437);
    EXPECT_EQ(state.editorFlags, 0x0105);
    // Again from the end: not found, the message.
    ui.press("Ctrl+L");
    EXPECT_TRUE(ui.contains("Gesuchter Text wurde nicht gefunden."));
    ui.press("Enter");
    EXPECT_FALSE(ui.contains("Gesuchter Text"));
}

TEST_F(EditorDialogs, ReplacePromptMovesDownWhenTheCursorIsUnderTheBox) {
    load("x\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nx");
    start();
    ui.press("Ctrl+Q A");
    EXPECT_TRUE(ui.contains(" Text ersetzen "));
    ui.type("x");
    ui.press("Tab");
    ui.type("y");
    ui.press("Enter");
    // The match is on the first line, which the box at line 1 would cover.
    const auto where = ui.find("Dieses Vorkommen ersetzen?");
    // An assertion that stops the test, because where is dereferenced on the next line.
    ASSERT_TRUE(where.has_value());
    EXPECT_GT(where->y, 10);
    ui.press("Alt+J");
    EXPECT_EQ(editor->text().substr(0, 1), "y");
}

// The box is 40 wide and 7 high in both places and centred: (94 - 40) / 2 = 27. Only the last
// argument differs: 2 lies within rows 1 to 7 of the upper place, so the box goes down to row 17;
// 11 lies clear of them, so it stays at row 1.
TEST_F(EditorDialogs, ReplacePromptBoundsFollowTheCursorLine) {
    const auto high = replacePromptBounds(ui::Rect(0, 0, 94, 26), 1, 2);
    EXPECT_EQ(high, ui::Rect(27, 17, 67, 24));
    const auto low = replacePromptBounds(ui::Rect(0, 0, 94, 26), 1, 11);
    EXPECT_EQ(low, ui::Rect(27, 1, 67, 8));
}

TEST_F(EditorDialogs, RightMarginDialogBounds) {
    load("");
    start();
    ui.press("Ctrl+O R");
    EXPECT_TRUE(ui.contains(" Editoreinstellung ändern "));
    EXPECT_TRUE(ui.contains("Neuer Wert für den rechten Rand"));
    EXPECT_TRUE(ui.contains("72"));
    // Two Backspaces clear the two digits of 72. The value 29 is then refused and the margin keeps
    // 72, while 30 is taken below, which pins the lower limit between them.
    ui.press("Backspace Backspace");
    ui.type("29");
    ui.press("Enter");
    EXPECT_EQ(editor->rightMargin, 72);
    ui.press("Ctrl+O R Backspace Backspace");
    ui.type("30");
    ui.press("Enter");
    EXPECT_EQ(editor->rightMargin, 30);
}

TEST_F(EditorDialogs, WriteBlockWithoutSelectionShowsTheMessageAndNoFileDialog) {
    load("Text");
    start();
    ui.press("Ctrl+K W");
    EXPECT_TRUE(ui.contains("Es ist kein Textblock markiert."));
    ui.press("Enter");
    EXPECT_TRUE(fileDialogs.empty());
    // The same command with a selection does reach the file dialog, so the empty list before it
    // was due to the missing block. The count is asserted first because the title is then read by
    // index.
    ui.press("Shift+End Ctrl+K W");
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0], "Markierten Text speichern unter");
}

TEST_F(EditorDialogs, ClosingAChangedUnnamedTextAsksAndNoCloses) {
    load("");
    start();
    ui.type("neu");
    app->putEvent(ui::Event::command(ui::cmClose));
    ui.refresh();
    EXPECT_TRUE(ui.contains("Unbenannte Datei speichern?"));
    // "Unbenannt" is also the beginning of the question's own text, so the check needs the
    // question gone as well as any title with that word.
    ui.press("Alt+N");
    EXPECT_FALSE(ui.contains("Unbenannt"));
}

}  // namespace
}  // namespace snibox::testing
