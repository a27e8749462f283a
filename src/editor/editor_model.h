#pragma once
// The editing model of one editor, apart from any view: the text in a gap buffer, the
// cursor and the selection, insertion and deletion with one level of undo, typing with
// overwrite, auto-indent and word wrap, the scroll position over a view of a given size,
// and the set of pending screen updates. A view sits on top of it: it reads the lines to
// draw, the cursor in text and view coordinates, the scroll offset and the update flags,
// and overrides onUpdate to redraw.
//
// The text is code page 437. Lines end with CR LF; a lone CR also ends a line. Columns
// count a tab as a jump to the next multiple of 8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.h"
#include "editor/gap_buffer.h"

namespace snibox {

// A column and a line (0-based), or an extent in columns and lines.
struct TextPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TextPoint&) const = default;
};

// Bits of the select mode of cursor moves.
struct SelectMode {
    static constexpr std::uint8_t extend = 0x01;  // extend the selection from its anchor
    static constexpr std::uint8_t lines = 0x02;   // widen it to whole lines
};

// Bits of updateFlags.
struct UpdateFlag {
    static constexpr std::uint8_t cursor = 0x01;     // cursor and scroll bars
    static constexpr std::uint8_t line = 0x02;       // the cursor's line
    static constexpr std::uint8_t view = 0x04;       // the whole view
    static constexpr std::uint8_t indicator = 0x80;  // force the indicator to redraw
    static constexpr std::uint8_t modes = 0xF0;      // after toggling auto-indent or wrap
};

// One cell of a formatted view line.
struct DrawCell {
    std::uint8_t ch = ' ';
    bool selected = false;
    bool operator==(const DrawCell&) const = default;
};

inline constexpr std::uint8_t kCR = 13;
inline constexpr std::uint8_t kLF = 10;
inline constexpr std::uint8_t kTab = 9;
inline constexpr int kLimitColumns = 256;
inline constexpr int kDefaultRightMargin = 72;

class EditorModel {
public:
    // bufferSize is the first block size requested (through the size policy). When the
    // block cannot be obtained, "out of memory" is reported and the model is not valid.
    EditorModel(EditorState& state, std::size_t bufferSize, bool readOnly);
    virtual ~EditorModel();
    EditorModel(const EditorModel&) = delete;
    EditorModel& operator=(const EditorModel&) = delete;

    EditorState& state() const { return state_; }
    bool isValid() const { return isValid_; }
    // This editor serves as the program's clipboard.
    bool isClipboard() const { return state_.clipboardEditor == this; }

    // --- Flags the owner and the commands set directly.
    bool canUndo = true;     // insertions and deletions are recorded for undo
    bool readOnly = false;   // the text must not be changed
    bool modified = false;   // changed since loaded or saved
    bool selecting = false;  // block marking: cursor moves extend the selection
    bool overwrite = false;  // typed characters replace the one under the cursor
    bool autoIndent = true;  // a new line repeats the leading blanks and tabs
    bool wordWrap = true;    // typing past the right margin wraps the line
    int rightMargin = kDefaultRightMargin;

    // --- The buffer.
    std::size_t bufSize() const { return buffer_.bufSize(); }
    std::size_t bufLen() const { return buffer_.bufLen(); }
    std::size_t gapLen() const { return buffer_.gapLen(); }
    std::size_t curPtr() const { return buffer_.curPtr(); }
    std::size_t selStart() const { return selStart_; }
    std::size_t selEnd() const { return selEnd_; }
    bool hasSelection() const { return selStart_ != selEnd_; }
    // The undo store: bytes deleted and inserted since the cursor last moved.
    std::size_t delCount() const { return delCount_; }
    std::size_t insCount() const { return insCount_; }
    bool hasUndo() const { return delCount_ != 0 || insCount_ != 0; }

    // The byte at text position p (p < bufLen).
    std::uint8_t bufChar(std::size_t p) const { return buffer_.at(p); }
    std::string text() const;
    std::string textRange(std::size_t start, std::size_t end) const;
    std::string selectedText() const { return textRange(selStart_, selEnd_); }
    // The text in two pieces, as it lies around the gap (for writing it out).
    std::span<const std::uint8_t> textBeforeGap() const { return buffer_.beforeGap(); }
    std::span<const std::uint8_t> textAfterGap() const { return buffer_.afterGap(); }

    // --- Cursor, scrolling and the view's extent.
    TextPoint curPos() const { return curPos_; }  // column (tabs expanded) and line
    TextPoint delta() const { return delta_; }    // first shown column and line
    TextPoint limit() const { return limit_; }    // 256 columns, line ends + 1 lines
    int lineCount() const { return limit_.y; }
    TextPoint viewSize() const { return viewSize_; }
    // The cursor relative to the view's top left corner.
    TextPoint cursorInView() const { return {curPos_.x - delta_.x, curPos_.y - delta_.y}; }
    bool cursorLineVisible() const;
    // The view's extent changed: the scroll offset is clamped to the new range.
    void setViewSize(int width, int height);
    // With center the cursor goes to the view's rightmost column and middle line;
    // otherwise the view scrolls as little as needed to show it.
    void trackCursor(bool center);
    // Clamps to 0 ... limit - view size; redraws the view when the offset changes.
    void scrollTo(int column, int line);

    // --- Navigation primitives (text positions in, text positions out).
    std::size_t nextChar(std::size_t p) const;
    std::size_t prevChar(std::size_t p) const;
    std::size_t lineStart(std::size_t p) const;
    std::size_t lineEnd(std::size_t p) const;
    std::size_t nextLine(std::size_t p) const { return nextChar(lineEnd(p)); }
    std::size_t prevLine(std::size_t p) const { return lineStart(prevChar(p)); }
    int charPos(std::size_t lineStartPos, std::size_t p) const;
    std::size_t charPtr(std::size_t lineStartPos, int column) const;
    std::size_t lineMove(std::size_t p, int count) const;
    std::size_t nextWord(std::size_t p) const;
    std::size_t prevWord(std::size_t p) const;
    // The column and line of a text position (counted from the cursor's line).
    TextPoint pointOf(std::size_t p) const;
    // The start of line number `line` (clamped to the text's lines).
    std::size_t lineAt(int line) const;
    // The text position shown at a view cell (column and line relative to the view).
    std::size_t positionAt(TextPoint viewPoint) const;

    // --- Drawing.
    // The cells of one view line starting at lineStartPos: the columns from the
    // horizontal offset on, tabs expanded, cut at the line end and filled with blanks;
    // the blanks after a selected line end count as selected.
    std::vector<DrawCell> formatLine(std::size_t lineStartPos, int width) const;

    // --- Selection.
    // Selects [start, end) and puts the cursor at start or end.
    void setSelect(std::size_t start, std::size_t end, bool cursorAtStart);
    // Moves the cursor; SelectMode::extend extends the selection from its anchor,
    // SelectMode::lines widens it to whole lines.
    void setCurPtr(std::size_t p, std::uint8_t selectMode);
    // Block marking: start hides the selection and switches selecting on; hide switches
    // it off and collapses the selection at the cursor.
    void startSelect();
    void hideSelect();

    // --- Changes.
    // The core insertion: replaces the selection by `length` bytes from source + offset
    // at the cursor. The source must not lie in this editor's own block. False (after
    // "out of memory") when the text and the undo store would need more than 65520 bytes
    // or the block cannot grow; the selection then collapses to its start.
    bool insertBuffer(const std::uint8_t* source, std::size_t offset, std::size_t length, bool allowUndo,
                      bool selectText);
    bool insertText(const void* text, std::size_t length, bool selectText);
    bool insertText(std::string_view text, bool selectText) { return insertText(text.data(), text.size(), selectText); }
    // Inserts the selection of another editor; the inserted text is selected only when
    // this editor is the clipboard.
    virtual bool insertFrom(EditorModel& other);
    void deleteSelect() { insertText(nullptr, 0, false); }
    // Deletes the selection (when there is one and deleteSelection is true), otherwise
    // [start, end), leaving the cursor at start. Nothing in a read-only editor.
    void deleteRange(std::size_t start, std::size_t end, bool deleteSelection);
    // Takes back the typing and deleting since the cursor last moved; the restored bytes
    // are selected.
    void undo();
    // Replaces the whole text (as after reading a file): cursor, selection, scrolling and
    // undo store start afresh, modified is cleared. False (after "out of memory") when
    // the text is longer than 65520 bytes or the block cannot take it; the text is then
    // empty.
    bool loadText(std::span<const std::uint8_t> bytes);
    bool loadText(std::string_view bytes) {
        return loadText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
    // Declares the last `length` bytes of the block to be the text.
    void setBufLen(std::size_t length);

    // --- Typing.
    // Types one character (9 or 32-255) at the cursor, with overwrite and word wrap.
    // False when the key is not for typing or the editor is read-only: the event stays
    // unhandled.
    // glyph: ch was typed as a character ("§" 0x15), so bytes below 32 are text too,
    // all but CR and LF, which are the text's line ends.
    bool typeChar(std::uint8_t ch, bool glyph = false);
    // Removes the blanks at the end of the cursor's line; the cursor and the selection
    // stay where they were, or at the new line end where their place was removed.
    void trimLineEnd();
    // The trim that follows the editor's commands: only in a changed text.
    void trimChangedLine() {
        if (modified) trimLineEnd();
    }
    // Splits the line at the cursor (CR LF), repeats the indentation when autoIndent is
    // set and removes the blanks left at the end of both lines.
    void newLine();

    // --- Search.
    // The first match of pattern at or after start, by the options caseSensitive and
    // wholeWordsOnly of EditorFlag. An empty pattern is never found.
    std::optional<std::size_t> findFrom(std::size_t start, std::string_view pattern, std::uint16_t options) const;

    // --- Screen updates.
    void lock();
    void unlock();
    void update(std::uint8_t flags);
    std::uint8_t lockCount() const { return lockCount_; }
    std::uint8_t updateFlags() const { return updateFlags_; }

protected:
    // A file-backed editor is valid only when its file was read as well.
    void setValid(bool valid) { isValid_ = valid; }
    // Requests a block for `request` bytes of text and undo store, by the size policy.
    virtual bool setBufSize(std::size_t request);
    // Called with the collected flags when updates are due (lock count 0); the view
    // redraws here. The flags are cleared before the call.
    virtual void onUpdate(std::uint8_t flags) { (void)flags; }

private:
    std::size_t countLines(std::size_t start, std::size_t end) const;
    bool recordsUndo() const { return canUndo && !isClipboard(); }
    void doUpdate();
    void clampDeltaLine();
    void wrapLine();

    EditorState& state_;
    GapBuffer buffer_;
    std::size_t selStart_ = 0;
    std::size_t selEnd_ = 0;
    TextPoint curPos_;
    TextPoint delta_;
    TextPoint limit_{kLimitColumns, 1};
    TextPoint viewSize_{80, 25};
    int drawLine_ = 0;         // a line number ...
    std::size_t drawPtr_ = 0;  // ... and the position of its start (the cursor's line)
    std::size_t delCount_ = 0;
    std::size_t insCount_ = 0;
    bool isValid_ = false;
    std::uint8_t lockCount_ = 0;
    std::uint8_t updateFlags_ = 0;
};

}  // namespace snibox
