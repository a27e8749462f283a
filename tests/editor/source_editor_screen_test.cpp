// The editor as the user sees it, through the headless session: drawing, the indicator,
// the key tables with their prefixes, Shift selection, read-only refusals, find and
// replace through the dialog callback, the right margin, and the own clipboard.
#include "editor_view_test_support.h"

#include "editor/ui/editor_commands.h"
#include "platform/codepage437.h"

namespace snibox::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::uint8_t kTextAttr = 0x1E;      // blue window, text
// In both values the high digit is the background and the low digit the text colour.
constexpr std::uint8_t kSelectedAttr = 0x71;  // blue window, selected text

TEST_F(EditorScreen, DrawsTabsToMultiplesOfEightAndTheSelectionInItsColour) {
    load("a\tb\r\n\t\tx\r\nselected");
    // The first two lines take five bytes each with their line ends, so the third begins at offset
    // 10.
    editor->setSelect(10, 14, false);  // "sele" of the third line
    start();
    // The tab after "a" fills columns 1 to 7, so "b" stands in column 8. In the next row two tabs
    // put "x" in column 16.
    EXPECT_EQ(row(0, 12), "a       b   ");
    EXPECT_EQ(row(1, 18), "                x ");
    EXPECT_EQ(row(2, 10), "selected  ");
    EXPECT_EQ(ui.attr(kLeft + 0, kTop + 2), kSelectedAttr);
    EXPECT_EQ(ui.attr(kLeft + 3, kTop + 2), kSelectedAttr);
    // The end of the selection is exclusive: column 3 is still coloured, column 4 is plain again.
    EXPECT_EQ(ui.attr(kLeft + 4, kTop + 2), kTextAttr);
    EXPECT_EQ(ui.attr(kLeft + 0, kTop + 1), kTextAttr);
}

TEST_F(EditorScreen, ScrollsSidewaysWithTheCursorAndShowsTheOffsetColumns) {
    // The line has 73 characters, one more than the default right margin of 72, so wrapping is
    // switched off before it is loaded.
    editor->wordWrap = false;
    load(std::string(70, 'a') + "XYZ");
    start();
    ui.press("End");
    // 58 columns of text: the cursor stands in the last one.
    EXPECT_EQ(editor->delta().x, 73 - 57);
    EXPECT_EQ(ui.text(kLeft + 54, kTop, 3), "XYZ");
    EXPECT_EQ(ui.cursor(), (ui::Point{kLeft + 57, kTop}));
}

TEST_F(EditorScreen, IndicatorShowsModifiedModesAndPositionWithTheColonInColumnNine) {
    load("eins\r\nzwei");
    editor->indicator()->setShowsModes(true);  // as in the viewer's editor mode
    start();
    const int x = 2;   // the indicator's place in the window
    const int y = 11;  // the window's bottom line
    // Auto indent shows in column 0, the changed mark in column 1, word wrap in column 2.
    EXPECT_EQ(ui.text(x, y, 16), "I═W════ 1:1 ════");
    ui.press("Down End");
    EXPECT_EQ(ui.text(x, y, 16), "I═W════ 2:5 ════");
    ui.type("!");
    EXPECT_EQ(ui.text(x, y, 16), "I☼W════ 2:6 ════");
    for (int i = 0; i < 9; ++i) ui.press("Enter");
    EXPECT_EQ(ui.text(x, y, 16), "I☼W═══ 11:1 ════");
    // The letters only while the owner says the modes count (the viewer's editor mode).
    editor->indicator()->setShowsModes(false);
    // The switch was made by a direct call and not by a key, so the screen is brought up to date
    // before it is read.
    ui.refresh();
    EXPECT_EQ(ui.text(x, y, 16), "═☼════ 11:1 ════");
    ui.press("Ctrl+O I");
    EXPECT_FALSE(editor->autoIndent);
}

// Starting a block and hiding it again leaves position and modes alone, so the counter must not
// move. A cursor step costs exactly one redraw.
TEST_F(EditorScreen, IndicatorRedrawsOnlyWhenItsValuesChange) {
    load("abc def");
    start();
    const int before = editor->indicator()->redraws();
    ui.press("Ctrl+K B Ctrl+K H");  // no change of place or modes
    EXPECT_EQ(editor->indicator()->redraws(), before);
    ui.press("Right");
    EXPECT_EQ(editor->indicator()->redraws(), before + 1);
}

// The counter of formatted rows shows how much was drawn. A letter that leaves the number of lines
// unchanged must cost one row, not the whole view.
TEST_F(EditorScreen, TypingOnOneLineFormatsOnlyThatLine) {
    load("eins\r\nzwei\r\ndrei");
    start();
    const std::size_t before = editor->formattedRows();
    ui.type("x");
    EXPECT_EQ(editor->formattedRows(), before + 1);
    EXPECT_EQ(row(0, 5), "xeins");
}

TEST_F(EditorScreen, PrefixKeysAndTheirNormalisation) {
    load("eins zwei drei\r\nvier");
    start();
    ui.press("Ctrl+Q D");  // line end
    // "eins zwei drei" has 14 characters, and the line end counts as the position behind the last
    // one.
    EXPECT_EQ(editor->curPtr(), 14u);
    ui.press("Ctrl+Q Ctrl+S");  // line start, the letter given as a control key
    EXPECT_EQ(editor->curPtr(), 0u);
    ui.press("Ctrl+Q c");  // text end, lower case
    EXPECT_EQ(editor->curPtr(), editor->bufLen());
    ui.press("Ctrl+Q R");  // text start
    EXPECT_EQ(editor->curPtr(), 0u);
    // Ctrl+K followed by a letter that is not in its table types the letter.
    ui.press("Ctrl+K x");
    EXPECT_EQ(editor->text().substr(0, 5), "xeins");
    // The unknown letter has used up the prefix, so the next key is read from the plain table
    // again.
    EXPECT_EQ(editor->keyState(), 0);
    EXPECT_EQ(ui.bells(), 0);
}

TEST_F(EditorScreen, BlockKeysSelectCopyAndPasteThroughTheOwnClipboard) {
    load("Hallo Welt\r\n");
    start();
    ui.press("Ctrl+K B");
    // In block mode plain cursor keys extend the selection.
    ui.press("Right Right Right Right Right");
    EXPECT_EQ(editor->selectedText(), "Hallo");
    // Ctrl+K K copies the block and ends block mode in one step.
    ui.press("Ctrl+K K");
    EXPECT_FALSE(editor->selecting);
    EXPECT_EQ(clipboard->editor()->text(), "Hallo");
    // The copied piece stays selected in the clipboard editor, and copying does not mark that
    // editor as changed.
    EXPECT_EQ(clipboard->editor()->selectedText(), "Hallo");
    EXPECT_FALSE(clipboard->editor()->modified);
    ui.press("Ctrl+PgDn Ctrl+K C");
    EXPECT_EQ(editor->text(), "Hallo Welt\r\nHallo");
    // A pasted piece is not left selected, unlike a file inserted with insertFile.
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(EditorScreen, ShiftWithCursorKeysExtendsTheSelectionWithoutBlockMode) {
    load("abcdef");
    start();
    ui.press("Shift+Right Shift+Right");
    // The selection hangs on the Shift key alone; block mode stays off, which is why the plain
    // Left below drops the selection.
    EXPECT_FALSE(editor->selecting);
    EXPECT_EQ(editor->selectedText(), "ab");
    ui.press("Shift+End");
    EXPECT_EQ(editor->selectedText(), "abcdef");
    ui.press("Left");
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(EditorScreen, ShiftWithTheKeypadDigitSelectsInsteadOfTyping) {
    load("abcdef");
    // The event goes straight to the editor without a running session. Its low byte is the digit
    // 6, which would be typed if Shift were not taken into account.
    ui::Event e = ui::Event::keyDown(0x4D36, kb::kShift);  // keypad 6, Num Lock off
    editor->handleEvent(e);
    // A cleared event means that the editor has consumed the key.
    EXPECT_EQ(e.what, ui::evNothing);
    EXPECT_EQ(editor->text(), "abcdef");
    EXPECT_EQ(editor->selectedText(), "a");
}

TEST_F(EditorScreen, ReadOnlyEditorRefusesChangesButMovesSelectsAndCopies) {
    load("nur lesen");
    editor->readOnly = true;
    start();
    ui.type("x");  // typing is left to the owner: unhandled, so the bell sounds
    EXPECT_EQ(ui.bells(), 1);
    // Each of these would change the text or a mode. Ctrl+K R and Ctrl+Q A would ask for a file or
    // a search text first, so the empty dialog list below shows that they are refused before that.
    ui.press("Del Backspace Ctrl+Y Ctrl+T Ctrl+O W Ctrl+O I Ins Ctrl+K R Ctrl+Q A Enter");
    EXPECT_EQ(ui.bells(), 1);  // refused commands are still consumed
    EXPECT_EQ(editor->text(), "nur lesen");
    EXPECT_TRUE(editor->wordWrap);
    EXPECT_TRUE(editor->autoIndent);
    EXPECT_FALSE(editor->overwrite);
    EXPECT_TRUE(dialogs.asked.empty());
    // Selecting by word takes the blank behind the word along, hence "nur " with four characters.
    ui.press("Shift+Ctrl+Right Ctrl+Ins");
    EXPECT_EQ(clipboard->editor()->text(), "nur ");
    // A selection exists and the clipboard is filled, so the read-only state is what stops the cut
    // and the paste.
    ui.press("Shift+Del Shift+Ins");
    EXPECT_EQ(editor->text(), "nur lesen");
    EXPECT_FALSE(app->commandEnabled(editor::cmCut));
    EXPECT_FALSE(app->commandEnabled(editor::cmReplace));
    EXPECT_TRUE(app->commandEnabled(editor::cmCopy));
    EXPECT_TRUE(app->commandEnabled(editor::cmFind));
}

TEST_F(EditorScreen, CommandStatesFollowSelectionUndoAndClipboard) {
    load("abc");
    start();
    // Nothing selected, an empty clipboard and no change yet: each of the three commands lacks its
    // precondition.
    EXPECT_FALSE(app->commandEnabled(editor::cmCopy));
    EXPECT_FALSE(app->commandEnabled(editor::cmPaste));
    EXPECT_FALSE(app->commandEnabled(editor::cmUndo));
    ui.press("Shift+Right");
    EXPECT_TRUE(app->commandEnabled(editor::cmCopy));
    EXPECT_TRUE(app->commandEnabled(editor::cmCut));
    EXPECT_TRUE(app->commandEnabled(editor::cmClear));
    ui.press("Ctrl+Ins");
    // Filling the clipboard from the editor is enough to switch pasting on.
    EXPECT_TRUE(app->commandEnabled(editor::cmPaste));
    ui.type("x");
    EXPECT_TRUE(app->commandEnabled(editor::cmUndo));
    // The system clipboard is not reachable: its two commands stay as the application
    // set them, and Alt does not send copy elsewhere.
    EXPECT_FALSE(bridge.available());
}

TEST_F(EditorScreen, CopyReplacesTheClipboardPieceAndCutRemovesTheSelection) {
    load("erstes zweites");
    start();
    ui.press("Shift+Ctrl+Right Ctrl+Ins");     // "erstes "
    // Ctrl+K H drops the selection but leaves the cursor at offset 7, so Shift+End starts anew
    // there and takes "zweites" alone.
    ui.press("Ctrl+K H Shift+End Shift+Del");  // "zweites" cut
    // The command leaves a changed line without its trailing blank.
    EXPECT_EQ(editor->text(), "erstes");
    // The second piece has replaced "erstes " instead of being added to it.
    EXPECT_EQ(clipboard->editor()->text(), "zweites");
    EXPECT_EQ(clipboard->editor()->selectedText(), "zweites");
    ui.press("Home Shift+Ins");
    EXPECT_EQ(editor->text(), "zweiteserstes");
    // With nothing selected, copying leaves the clipboard as it is.
    ui.press("Ctrl+Ins");
    EXPECT_EQ(clipboard->editor()->selectedText(), "zweites");
}

TEST_F(EditorScreen, PasteBeyondTheMarginIsRefused) {
    // Wrapping is off for the load and on for the paste, so the line is already 75 long when the
    // margin of 72 begins to count.
    editor->wordWrap = false;
    load(std::string(75, 'a'));
    editor->wordWrap = true;
    start();
    // Copies a single "a" and goes to the line end, where even one more character is too much.
    ui.press("Home Shift+Right Ctrl+Ins End");
    ui.press("Shift+Ins");
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::pasteBeyondMargin));
    EXPECT_EQ(editor->bufLen(), 75u);
}

TEST_F(EditorScreen, ClipboardWindowShowsTheClipboardAndClosingOnlyHidesIt) {
    // The editor holds code page 437 bytes, so the umlaut is one byte and one column.
    load(dosText("Stück").bytes());
    start();
    ui.press("Shift+End Ctrl+Ins");
    // The window has been on the desktop since SetUp and is only brought into view here. It then
    // covers the editor window, whose title shows again after the close.
    showClipboardWindow(*clipboard);
    ui.refresh();
    EXPECT_THAT(ui.line(0), HasSubstr(" Zwischenablage "));
    EXPECT_EQ(ui.text(1, 1, 5), "Stück");
    clipboard->close();
    ui.refresh();
    EXPECT_FALSE(clipboard->visible());
    EXPECT_TRUE(app->desktop()->contains(clipboard));
    EXPECT_THAT(ui.line(0), HasSubstr(" Unbenannt "));
}

TEST_F(EditorScreen, MouseClickPlacesTheCursorDragSelectsDoubleClickSelectsLines) {
    load("eins\r\nzwei\r\ndrei");
    start();
    ui.click(kLeft + 2, kTop + 1);
    // "eins" and its line end take six bytes, so column 2 of the second line is offset 8.
    EXPECT_EQ(editor->curPtr(), 8u);
    ui.drag(kLeft + 1, kTop, kLeft + 3, kTop + 2);
    EXPECT_EQ(editor->selectedText(), "ins\r\nzwei\r\ndre");
    // Lets a second pass, so that the double click is not counted together with the presses of the
    // drag.
    ui.advance(std::chrono::milliseconds(1000));
    ui.doubleClick(kLeft + 1, kTop + 1);
    // The line end belongs to the selected line.
    EXPECT_EQ(editor->selectedText(), "zwei\r\n");
}

// --- Find and replace

class FindReplace : public EditorScreen {
protected:
    // Answers the find dialog by filling the record that the editor hands over. The arguments are
    // copied into the callback because it is called later, when the key is pressed.
    void answerFind(std::string text, std::uint16_t options) {
        dialogs.answer = [=](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
            if (kind == EditorDialogKind::find) {
                auto* r = std::get<FindRecord*>(info);
                r->find = Cp437Text(text);
                // The dialog shows only the first two options.
                r->options = static_cast<std::uint16_t>((r->options & ~3) | options);
            }
            return kDialogOk;
        };
    }
    // Answers the replace dialog and gives the same reply to each prompt that follows it. Here the
    // options replace the whole field, so a test names each one that it needs.
    void answerReplace(std::string find, std::string replace, std::uint16_t options,
                       std::uint16_t prompt = kDialogYes) {
        dialogs.answer = [=](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
            if (kind == EditorDialogKind::replace) {
                auto* r = std::get<ReplaceRecord*>(info);
                r->find = Cp437Text(find);
                r->replace = Cp437Text(replace);
                r->options = options;
            }
            if (kind == EditorDialogKind::replacePrompt) return prompt;
            return kDialogOk;
        };
    }
};

TEST_F(FindReplace, FindWithAndWithoutCaseAndWholeWords) {
    load("Wort wort Wortlaut wort");
    start();
    answerFind("wort", 0);
    ui.press("Ctrl+Q F");
    EXPECT_EQ(editor->selStart(), 0u);
    ui.press("Ctrl+L");
    // The search goes on behind the last match, from offset 0 to the next "wort" at 5.
    EXPECT_EQ(editor->selStart(), 5u);

    ui.press("Ctrl+PgUp");
    answerFind("wort", EditorFlag::caseSensitive);
    ui.press("Ctrl+Q F");
    // The capital letter at offset 0 no longer matches.
    EXPECT_EQ(editor->selStart(), 5u);

    // This answer is not used until the next Ctrl+Q F, because Ctrl+L opens no dialog. Ctrl+L
    // still looks for "wort" with its case, so it passes "Wortlaut" at 10 and stops at 19.
    answerFind("Wort", EditorFlag::wholeWordsOnly);
    ui.press("Ctrl+L");  // search again keeps the stored text and options: next whole word
    EXPECT_EQ(editor->selStart(), 19u);
    // The cursor stands behind the last word, and the search does not start over at the top of the
    // text.
    ui.press("Ctrl+Q F");
    EXPECT_THAT(dialogs.kinds().back(), EditorDialogKind::searchFailed);
    // The text from the dialog is stored even though nothing was found.
    EXPECT_EQ(state.findText, "Wort"_cp437);
    EXPECT_EQ(state.editorFlags & EditorFlag::backupFiles, EditorFlag::backupFiles);
}

// An empty text would match at each position without moving on, so it counts as not found and
// brings the usual message.
TEST_F(FindReplace, EmptySearchTextIsNeverFound) {
    load("abc");
    start();
    answerFind("", EditorFlag::replaceAll);
    ui.press("Ctrl+Q F");
    EXPECT_EQ(dialogs.kinds().back(), EditorDialogKind::searchFailed);
}

TEST_F(FindReplace, ReplaceAllWithoutPromptReplacesEveryMatchAfterTheCursorSilently) {
    load("a x b x c x");
    start();
    // Three steps put the cursor behind the first "x", which therefore stays.
    ui.press("Right Right Right");
    answerReplace("x", "yy", EditorFlag::replaceAll);
    ui.press("Ctrl+Q A");
    EXPECT_EQ(editor->text(), "a x b yy c yy");
    // Without promptOnReplace the replace dialog is the only one.
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::replace));
    // Nothing at all found: the message.
    answerReplace("zzz", "q", EditorFlag::replaceAll);
    ui.press("Ctrl+PgUp Ctrl+Q A");
    EXPECT_EQ(dialogs.kinds().back(), EditorDialogKind::replace);
}

TEST_F(FindReplace, ReplaceWithPromptNoSkipsCancelStops) {
    load("x x x x");
    start();
    int prompts = 0;
    dialogs.answer = [&](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
        if (kind == EditorDialogKind::replace) {
            auto* r = std::get<ReplaceRecord*>(info);
            r->find = "x"_cp437;
            r->replace = "Y"_cp437;
            r->options = EditorFlag::replaceAll | EditorFlag::promptOnReplace;
        }
        if (kind == EditorDialogKind::replacePrompt) {
            ++prompts;
            // Yes to the first match, No to the second, Cancel at the third; the fourth "x" is
            // never asked about.
            return prompts == 2 ? kDialogNo : prompts == 3 ? kDialogCancel : kDialogYes;
        }
        return kDialogOk;
    };
    ui.press("Ctrl+Q A");
    EXPECT_EQ(editor->text(), "Y x x x");
    EXPECT_EQ(prompts, 3);
    // The prompt gets the cursor's screen position: the end of the match.
    EXPECT_EQ(dialogs.asked[1].position.x, kLeft + 1);
    // Entry 0 is the replace dialog itself, entry 1 the first prompt.
    EXPECT_EQ(dialogs.asked[1].position.y, kTop);
}

// The line is 71 long and so within the margin of 72. Ten characters for three would make it 78,
// and the replacement is refused as a whole rather than cut or wrapped.
TEST_F(FindReplace, ReplacementBeyondTheMarginIsRefused) {
    load(std::string(67, 'a') + " abc");
    start();
    answerReplace("abc", "0123456789", 0);
    ui.press("Ctrl+Q A");
    EXPECT_EQ(dialogs.kinds().back(), EditorDialogKind::replaceBeyondMargin);
    EXPECT_EQ(editor->text(), std::string(67, 'a') + " abc");
}

TEST_F(FindReplace, ReadOnlySearchAgainOnlySelectsTheNextMatch) {
    load("x x");
    editor->readOnly = true;
    start();
    // The search is set up in the shared state and not through a dialog. The replace flag is on,
    // yet in a read-only text the match is just selected, without a prompt.
    state.findText = "x"_cp437;
    state.replaceText = "y"_cp437;
    state.editorFlags |= EditorFlag::doReplace;
    ui.press("Ctrl+L");
    EXPECT_EQ(editor->text(), "x x");
    EXPECT_EQ(editor->selStart(), 0u);
    EXPECT_TRUE(dialogs.asked.empty());
}

// The found text begins after the key and the blank behind it and ends before the line end.
TEST_F(FindReplace, SearchCopiesTheRestOfTheLineIntoFoundText) {
    load("Absender   : Hans Meier\r\nBetreff    : Test");
    struct Case {
        std::string key;
        std::string found;
    };
    for (const Case& c : {Case{"Absender   :", "Hans Meier"}, Case{"Betreff    :", "Test"}}) {
        // Each search starts from the top, as the search itself leaves the cursor where it was.
        editor->setCurPtr(0, 0);
        EXPECT_TRUE(editor->search(c.key, 131));
        EXPECT_EQ(state.foundText, Cp437View(c.found));
        EXPECT_EQ(editor->curPtr(), 0u);  // cursor and selection stay
    }
    EXPECT_FALSE(editor->search("Nirgends", 131));
}

TEST_F(EditorScreen, RightMarginDialogTakesOnlyThirtyToTwoHundredFiftySix) {
    load("");
    start();
    struct Case {
        const char* answer;
        int margin;
    };
    // The order matters: a refused answer keeps the margin of the case before it. "29" leaves the
    // default 72 and "257" leaves 256, while a leading blank is accepted and a trailing letter is
    // not.
    for (const Case& c : {Case{"29", 72},
                          Case{"30", 30},
                          Case{"256", 256},
                          Case{"257", 256},
                          Case{" 40", 40},
                          Case{"4x", 40},
                          Case{"", 40}}) {
        dialogs.answer = [&](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
            if (kind == EditorDialogKind::rightMargin) *std::get<std::string*>(info) = c.answer;
            return kDialogOk;
        };
        ui.press("Ctrl+O R");
        EXPECT_EQ(editor->rightMargin, c.margin) << c.answer;
    }
}

TEST_F(EditorScreen, WordAtCursorGivesTheWordAndLeavesEverythingAsItWas) {
    load("procedure WriteLn; begin");
    editor->setCurPtr(13, 0);  // inside "WriteLn"
    // Inside a word the semicolon behind it is not part of the result.
    EXPECT_EQ(editor->wordAtCursor(), "WriteLn"_cp437);
    EXPECT_EQ(editor->curPtr(), 13u);
    editor->setCurPtr(9, 0);  // the blank after "procedure": the word before it
    // A blank behind the word is part of the result, both from here and from the start of the
    // word.
    EXPECT_EQ(editor->wordAtCursor(), "procedure "_cp437);
    editor->setCurPtr(0, 0);
    EXPECT_EQ(editor->wordAtCursor(), "procedure "_cp437);
    // The word is found without leaving a selection behind.
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(EditorScreen, ClosingAChangedUnnamedTextWithNoClosesWithoutSaving) {
    load("");
    start();
    ui.type("neu");
    // No means that the text is given up: the close goes through, and no second dialog asks for a
    // file name.
    dialogs.answer = [](EditorDialogKind, EditorDialogInfo) { return kDialogNo; };
    window->close();
    ui.refresh();
    EXPECT_THAT(dialogs.kinds(), ElementsAre(EditorDialogKind::saveUntitled));
    // The window's title is gone from the screen, so the window has really closed.
    EXPECT_FALSE(ui.contains("Unbenannt"));
}

// A desktop clipboard that always has text to paste.
struct PastingAdapter : ClipboardAdapter {
    // Each call succeeds, so in the two tests below only the editor's own state can switch the
    // paste off.
    bool canCopy() const override { return true; }
    bool canPaste() const override { return true; }
    bool open() override { return true; }
    bool close() override { return true; }
    bool empty() override { return true; }
    bool setText(std::span<const std::uint8_t>) override { return true; }
    std::optional<std::string> getText() override { return std::string("x"); }
};

// Shift+Alt+Ins and "Einfügen aus Windows-Ablage": on where the text can take the paste.
TEST_F(EditorScreen, PasteFromTheDesktopIsOnInAnEditableEditor) {
    PastingAdapter adapter;
    // The bridge is given the adapter's address, so the adapter is declared first and outlives it.
    ClipboardBridge pasting(true, &adapter);
    // Replaces the fixture's bridge, which reaches no desktop clipboard, before the session
    // starts.
    state.clipboardBridge = &pasting;
    load("eins\r\n");
    start();
    EXPECT_TRUE(editor->commandEnabled(editor::cmPasteFromWindows));
}

TEST_F(EditorScreen, PasteFromTheDesktopIsOffInTheReadOnlyViewer) {
    PastingAdapter adapter;
    ClipboardBridge pasting(true, &adapter);
    state.clipboardBridge = &pasting;
    load("eins\r\n");
    // Set after the load; this is what separates this case from the editable one above.
    editor->readOnly = true;
    start();
    // A key passes through the editor first, so the command is checked after normal use and not
    // just after the start.
    ui.press("Right");
    EXPECT_FALSE(editor->commandEnabled(editor::cmPasteFromWindows));
}

}  // namespace
}  // namespace snibox::testing
