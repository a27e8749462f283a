// Random edits against a plain string: the text, the line count, the cursor's line and
// column, the block size and undo must agree with what the edits did.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor_test_support.h"

namespace snibox::testing {
namespace {

// The expected values are worked out afresh from the plain string, while the model updates its own
// as it edits. An ASSERT leaves only this function, so the caller has to look for a fatal failure
// itself.
void expectConsistent(const EditorModel& model, const std::string& text, int step) {
    ASSERT_EQ(model.text(), text) << "step " << step;
    const std::size_t cur = model.curPtr();
    const auto lineEnds = [&](std::size_t end) {
        // Counting CRs is enough: CR LF and a lone CR each hold one, and a lone LF ends no line.
        return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\r'));
    };
    ASSERT_EQ(model.lineCount(), lineEnds(text.size()) + 1) << "step " << step;
    ASSERT_EQ(model.curPos().y, lineEnds(cur)) << "step " << step;
    ASSERT_EQ(model.curPos().x, model.charPos(model.lineStart(cur), cur)) << "step " << step;
    ASSERT_EQ(model.bufLen() + model.gapLen(), model.bufSize());
    // The block must have exactly the size for the text and the kept bytes after every step, so
    // growing or shrinking late would show.
    ASSERT_EQ(model.bufSize(), bufferSizeFor(model.bufLen() + model.delCount())) << "step " << step;
    // The cursor is always one end of the selection; without a selection both ends coincide.
    ASSERT_TRUE(cur == model.selStart() || cur == model.selEnd());
}

TEST(RandomEdits, AgreeWithAPlainString) {
    EditorState state;
    TestModel model(state);
    // The plain string knows nothing of wrapping, so the model must not do any.
    model.wordWrap = false;
    // A fixed seed repeats the run, so a reported step can be found again.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1, and 0 for n = 0, where the remainder would be undefined. Callers add 1
    // where the end itself must be reachable.
    auto below = [&](std::size_t n) { return n == 0 ? 0 : random() % n; };
    // CR and LF are drawn singly, so pairs, lone CRs and lone LFs all turn up.
    const std::string alphabet = "ab \t\r\n\r\nxyz";
    auto piece = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(alphabet[below(alphabet.size())]);
        return s;
    };

    std::string text = piece(3000);
    ASSERT_TRUE(model.loadText(text));
    std::string beforeRun = text;  // the text when the undo store was last empty
    for (int step = 0; step < 4000; ++step) {
        // Has to come before the edit: while nothing can be undone, the current text is where the
        // next undo must lead.
        if (!model.hasUndo()) beforeRun = text;
        const std::size_t cur = model.curPtr();
        switch (below(8)) {
            case 0:  // move, perhaps selecting
                model.setCurPtr(below(text.size() + 1), below(2) ? SelectMode::extend : 0);
                break;
            case 1:
            case 2: {  // type or insert at the cursor, replacing the selection
                // One time in three up to 5999 characters, possibly none, which moves the block
                // size; otherwise one to three.
                const std::string s = piece(below(3) == 0 ? below(6000) : 1 + below(3));
                // Read before the insertion, which changes the selection, so that the string
                // replaces the same range.
                const std::size_t start = model.selStart();
                const std::size_t end = model.selEnd();
                ASSERT_TRUE(model.insertText(s, below(2) == 0));
                text.replace(start, end - start, s);
                break;
            }
            case 3:  // backspace
                if (!model.hasSelection()) {
                    // Asked before the edit, so a CR LF leaves the string as one step too. At the
                    // start of the text both positions are equal and nothing is erased.
                    const std::size_t from = model.prevChar(cur);
                    backspace(model);
                    text.erase(from, cur - from);
                }
                break;
            case 4:  // delete
                if (!model.hasSelection()) {
                    const std::size_t to = model.nextChar(cur);
                    deleteChar(model);
                    text.erase(cur, to - cur);
                }
                break;
            case 5: {  // select backwards from the cursor without moving it, then delete
                // Goes back at most 40 and never past the start: with the cursor at 10, below(11)
                // yields 0 to 10.
                const std::size_t from = cur - below(std::min<std::size_t>(cur, 40) + 1);
                model.setSelect(from, cur, false);
                model.deleteSelect();
                text.erase(from, cur - from);
                break;
            }
            case 6:
                if (model.hasUndo()) {
                    model.undo();
                    // One undo takes back the whole run of edits since the store was last empty,
                    // not just the latest.
                    ASSERT_EQ(model.text(), beforeRun) << "undo at step " << step;
                    text = beforeRun;
                }
                break;
            case 7:  // keep the text from outgrowing the block
                // The insertions above are asserted to succeed, which a text near the limit would
                // prevent.
                if (text.size() > 40000) {
                    ASSERT_TRUE(model.loadText(piece(2000)));
                    text = model.text();
                }
                break;
        }
        expectConsistent(model, text, step);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace snibox::testing
