/*
 * Inserts, deletes and loads text in a TestModel and checks the text, cursor, line count, block
 * size, undo store and redraws that result. Many tests load a marked string, edit, and compare
 * what shown() gives back in the same notation, where brackets bound the selection and the bar is
 * the cursor. The size tests turn on one sum: the text plus the deleted bytes kept for undo has to
 * fit into 65520. Those bytes are kept until the cursor moves, so the order of edits and setCurPtr
 * calls matters. Refusals are reported through the shared EditorState and collected by DialogLog.
 */
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

class Insertion : public ::testing::Test {
protected:
    void SetUp() override { dialogs.attach(state); }
    // Declared before model, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    EditorState state;
    DialogLog dialogs;
    TestModel model{state};
};

TEST_F(Insertion, ReplacesTheSelectionAndOptionallySelectsTheNewText) {
    loadMarked(model, "ab[cd|]ef");
    // With true the new text stays selected, which is why the next insertion replaces XYZ instead
    // of following it.
    ASSERT_TRUE(model.insertText("XYZ", true));
    EXPECT_EQ(shown(model), "ab[XYZ|]ef");
    ASSERT_TRUE(model.insertText("1\r\n2", false));
    EXPECT_EQ(shown(model), "ab1\r\n2|ef");
    EXPECT_EQ(model.curPos(), (TextPoint{1, 1}));
    EXPECT_EQ(model.lineCount(), 2);
    EXPECT_TRUE(model.modified);
    EXPECT_FALSE(model.selecting);
}

TEST_F(Insertion, LineCountFollowsInsertedAndRemovedLineEnds) {
    loadMarked(model, "a\r\n[b\r\nc\rd|]\r\ne");
    EXPECT_EQ(model.lineCount(), 5);
    EXPECT_EQ(model.curPos(), (TextPoint{1, 3}));
    model.deleteSelect();
    EXPECT_EQ(shown(model), "a\r\n|\r\ne");
    EXPECT_EQ(model.lineCount(), 3);
    EXPECT_EQ(model.curPos(), (TextPoint{0, 1}));
    backspace(model);  // CR LF goes as one step
    EXPECT_EQ(shown(model), "a|\r\ne");
    // The cursor stands before the CR, and deleting forwards also takes the pair in one step,
    // joining the lines.
    deleteChar(model);
    EXPECT_EQ(shown(model), "a|e");
    EXPECT_EQ(model.lineCount(), 1);
}

TEST_F(Insertion, BlockGrowsAndShrinksInSteps) {
    // An empty model already owns the smallest block.
    EXPECT_EQ(model.bufSize(), 4096u);
    ASSERT_TRUE(model.insertText(std::string(5000, 'x'), false));
    EXPECT_EQ(model.bufSize(), 8192u);
    // The block is the text plus the gap, with nothing left over.
    EXPECT_EQ(model.bufLen() + model.gapLen(), model.bufSize());
    // Deleting what was just inserted keeps nothing: the block shrinks at once.
    model.setSelect(0, 5000, false);
    model.deleteSelect();
    EXPECT_EQ(model.bufSize(), 4096u);

    ASSERT_TRUE(model.loadText(std::string(5000, 'x')));
    model.setSelect(0, 5000, false);
    model.deleteSelect();
    // The deleted bytes of the loaded text are kept for undo, so the block stays ...
    EXPECT_EQ(model.bufLen(), 0u);
    // The 5000 kept bytes still need more than 4096, so the block cannot shrink although the text
    // is empty.
    EXPECT_EQ(model.delCount(), 5000u);
    EXPECT_EQ(model.bufSize(), 8192u);
    // ... until the cursor moves.
    ASSERT_TRUE(model.insertText("ab", false));
    // A real move, from 2 to 0: it drops the kept bytes, and the two that remain fit the smallest
    // block.
    model.setCurPtr(0, 0);
    EXPECT_EQ(model.bufSize(), 4096u);
    EXPECT_EQ(model.text(), "ab");
}

TEST_F(Insertion, RefusesToPassTheLargestText) {
    ASSERT_TRUE(model.loadText(std::string(65000, 'a')));
    model.setSelect(10, 20, false);
    // The sum is 65521, one byte too many. The check comes before the selected bytes are removed,
    // so the text survives the refusal.
    EXPECT_FALSE(model.insertText(std::string(531, 'b'), false));  // 65000 - 10 + 531
    EXPECT_EQ(dialogs.kinds, std::vector{EditorDialogKind::outOfMemory});
    EXPECT_EQ(model.text(), std::string(65000, 'a'));
    EXPECT_FALSE(model.hasSelection());  // collapsed to its start
    EXPECT_EQ(model.curPtr(), 10u);
    EXPECT_FALSE(model.modified);

    // Nothing is selected any more, so 65000 + 520 lands exactly on the limit.
    ASSERT_TRUE(model.insertText(std::string(520, 'b'), false));
    EXPECT_EQ(model.bufLen(), 65520u);
    // At the top the block is capped at the limit itself and has no gap left.
    EXPECT_EQ(model.bufSize(), 65520u);
    EXPECT_TRUE(model.typeChar('c'));  // handled, but nothing fits
    EXPECT_EQ(model.bufLen(), 65520u);
    // The refused character raised the second message, even though typeChar returned true.
    EXPECT_EQ(dialogs.kinds.size(), 2u);
}

TEST_F(Insertion, TheUndoStoreCountsTowardsTheLimit) {
    ASSERT_TRUE(model.loadText(std::string(65510, 'a')));
    // From the end, the backspaces remove loaded bytes, which are kept, unlike bytes just typed.
    model.setCurPtr(65510, 0);
    for (int i = 0; i < 10; ++i) backspace(model);  // 10 bytes kept for undo
    EXPECT_EQ(model.delCount(), 10u);
    // 65500 of text, 10 kept and 15 new make 65525, too many. Once the move has dropped the 10,
    // the total is 65515 and the same insertion fits.
    EXPECT_FALSE(model.insertText(std::string(15, 'b'), false));
    EXPECT_EQ(model.bufLen(), 65500u);
    model.setCurPtr(0, 0);  // the store is dropped
    EXPECT_TRUE(model.insertText(std::string(15, 'b'), false));
}

TEST_F(Insertion, ABlockThatCannotGrowRefusesTheInsertion) {
    // Caps the block far below the largest text: 8000 + 200 = 8200 would need more than 8192, so
    // here it is the failed growth that refuses.
    model.blockLimit = 8192;
    ASSERT_TRUE(model.insertText(std::string(8000, 'x'), false));
    EXPECT_FALSE(model.insertText(std::string(200, 'y'), false));
    EXPECT_EQ(dialogs.kinds, std::vector{EditorDialogKind::outOfMemory});
    EXPECT_EQ(model.text(), std::string(8000, 'x'));
}

TEST_F(Insertion, LoadingTooLongATextLeavesItEmpty) {
    ASSERT_TRUE(model.loadText("old"));
    // A failed load does not bring the previous text back; "old" is gone as well.
    EXPECT_FALSE(model.loadText(std::string(65521, 'x')));
    EXPECT_EQ(dialogs.kinds, std::vector{EditorDialogKind::outOfMemory});
    EXPECT_EQ(model.bufLen(), 0u);
    ASSERT_TRUE(model.loadText(std::string(65520, 'x')));
    EXPECT_EQ(model.bufSize(), 65520u);
    ASSERT_TRUE(model.loadText("small"));  // a shorter text shrinks the block again
    EXPECT_EQ(model.bufSize(), 4096u);
    EXPECT_EQ(model.text(), "small");
}

TEST_F(Insertion, BinaryBytesAreKeptAsTheyAre) {
    // The explicit length keeps the leading zero byte and what follows it. The single CR gives two
    // lines; the LF standing alone adds none.
    const std::string binary("\0\x1A\r\0\n\xFF", 6);
    ASSERT_TRUE(model.loadText(binary));
    EXPECT_EQ(model.lineCount(), 2);
    model.setCurPtr(6, 0);
    model.typeChar('x');
    EXPECT_EQ(model.text(), binary + "x");
    EXPECT_EQ(model.textBeforeGap().size() + model.textAfterGap().size(), 7u);
}

TEST_F(Insertion, ModifiedIsNotSetForTheClipboardOrAReadOnlyText) {
    // Acting as the clipboard, the model takes the text but records neither a change nor anything
    // to undo.
    state.clipboardEditor = &model;
    ASSERT_TRUE(model.insertText("x", false));
    EXPECT_FALSE(model.modified);
    EXPECT_FALSE(model.hasUndo());

    // A read-only model still accepts insertText, so it can be filled, while typing is declined
    // and deleteRange leaves the text alone.
    TestModel viewer(state, true);
    ASSERT_TRUE(viewer.insertText("x", false));
    EXPECT_FALSE(viewer.modified);
    EXPECT_FALSE(viewer.typeChar('y'));  // left to the owner
    viewer.deleteRange(0, 1, true);
    EXPECT_EQ(viewer.text(), "x");
}

TEST_F(Insertion, CopyReplacesTheClipboardsSelectionAndPasteInsertsIt) {
    TestModel clipboard(state);
    clipboard.canUndo = false;
    state.clipboardEditor = &clipboard;

    loadMarked(model, "[one|] two three");
    // The copied piece stays selected in the clipboard, and that selection is what the next copy
    // replaces.
    ASSERT_TRUE(clipboard.insertFrom(model));
    model.setSelect(4, 7, false);
    ASSERT_TRUE(clipboard.insertFrom(model));  // replaces the piece copied first
    EXPECT_EQ(shown(clipboard), "[two|]");
    EXPECT_FALSE(clipboard.modified);

    model.setCurPtr(0, 0);
    ASSERT_TRUE(model.insertFrom(clipboard));
    EXPECT_EQ(shown(model), "two|one two three");
    EXPECT_FALSE(model.insertFrom(model));
}

TEST_F(Insertion, OneLineChangeRedrawsOneLine) {
    loadMarked(model, "abc|\r\ndef");
    model.setViewSize(20, 5);
    // Setting the view size may already have asked for redraws; they must not count here.
    model.updates.clear();
    model.typeChar('x');
    EXPECT_EQ(model.updates, std::vector<std::uint8_t>{UpdateFlag::line});
    model.updates.clear();
    model.newLine();
    ASSERT_EQ(model.updates.size(), 1u);
    // Only this bit is tested, since others may be set along with it.
    EXPECT_TRUE(model.updates[0] & UpdateFlag::view);

    model.updates.clear();
    model.lock();
    model.insertText("1", false);
    model.setCurPtr(0, 0);
    model.insertText("2", false);
    EXPECT_TRUE(model.updates.empty());
    model.unlock();
    EXPECT_EQ(model.updates.size(), 1u);  // collected into one
}

TEST_F(Insertion, DeletingAboveTheViewScrollsItUp) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "l\r\n";
    ASSERT_TRUE(model.loadText(text));
    model.setViewSize(10, 5);
    model.setCurPtr(model.lineAt(15), 0);
    model.trackCursor(false);
    ASSERT_EQ(model.delta().y, 11);
    model.setSelect(model.lineAt(2), model.lineAt(15), false);
    model.deleteSelect();
    EXPECT_EQ(model.curPos().y, 2);
    EXPECT_EQ(model.delta().y, 2);  // not above the cursor line
    EXPECT_EQ(model.lineCount(), 8);
}

}  // namespace
}  // namespace snibox::testing
