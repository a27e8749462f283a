/*
 * Edits the text of one editor and keeps cursor, selection, line count, scroll offset and undo
 * store in step with it. Changes run through insertBuffer, which replaces the selection;
 * deleteRange and undo first mark their range with setSelect. The cursor is the gap's position, so
 * moving it moves the gap and empties the undo store, whose deleted bytes lie at the gap's end.
 * Both paths end in update, which gathers flags while a lock is held and hands them to onUpdate
 * when the count returns to zero.
 */
#include "editor/editor_model.h"

#include <algorithm>
#include <cstring>

namespace snibox {

EditorModel::EditorModel(EditorState& state, std::size_t bufferSize, bool readOnlyText)
    : readOnly(readOnlyText), state_(state) {
    isValid_ = buffer_.resize(bufferSizeFor(bufferSize), 0);
    if (!isValid_) state_.ask(EditorDialogKind::outOfMemory);
    // Runs after a failed allocation too, so the fields agree on an empty text. The onUpdate it
    // triggers is this class's empty one, as a derived view is not constructed yet.
    setBufLen(0);
}

EditorModel::~EditorModel() {
    // Otherwise isClipboard in other editors would compare against a dangling pointer.
    if (state_.clipboardEditor == this) state_.clipboardEditor = nullptr;
}

// --- Text access

std::string EditorModel::text() const { return textRange(0, bufLen()); }

std::string EditorModel::textRange(std::size_t start, std::size_t end) const {
    // Limiting end first and then start to it turns a reversed range into an empty one: 8 to 5
    // becomes 5 to 5.
    end = std::min(end, bufLen());
    start = std::min(start, end);
    std::string result;
    result.reserve(end - start);
    for (std::size_t p = start; p < end; ++p) result.push_back(static_cast<char>(bufChar(p)));
    return result;
}

std::size_t EditorModel::countLines(std::size_t start, std::size_t end) const {
    std::size_t lines = 0;
    for (std::size_t p = start; p < end; ++p) {
        // Counting CR alone makes CR LF and a lone CR one line end each. The bounds are not
        // clamped here, so end must not exceed bufLen.
        if (bufChar(p) == kCR) ++lines;
    }
    return lines;
}

// --- Buffer size

bool EditorModel::setBufSize(std::size_t request) {
    if (request > kMaxBufferSize) return false;
    return buffer_.resize(bufferSizeFor(request), delCount_);
}

void EditorModel::setBufLen(std::size_t length) {
    buffer_.setTextAtEnd(std::min(length, buffer_.bufSize()));
    // A block begun in the old text means nothing in the new one.
    selecting = false;
    selStart_ = selEnd_ = 0;
    curPos_ = {};
    delta_ = {};
    drawLine_ = 0;
    drawPtr_ = 0;
    delCount_ = insCount_ = 0;
    limit_ = {kLimitColumns, static_cast<int>(countLines(0, bufLen())) + 1};
    modified = false;
    update(UpdateFlag::view);
}

bool EditorModel::loadText(std::span<const std::uint8_t> bytes) {
    delCount_ = insCount_ = 0;
    buffer_.setTextAtEnd(0);
    if (bytes.size() > kMaxBufferSize || !setBufSize(bytes.size())) {
        state_.ask(EditorDialogKind::outOfMemory);
        setBufLen(0);
        return false;
    }
    if (!bytes.empty()) {
        // The bytes go to the block's end, where setBufLen expects the text. They must be in place
        // before that call, because it counts their lines.
        std::memcpy(buffer_.data() + buffer_.bufSize() - bytes.size(), bytes.data(), bytes.size());
    }
    setBufLen(bytes.size());
    return true;
}

// --- Selection

void EditorModel::setSelect(std::size_t start, std::size_t end, bool cursorAtStart) {
    end = std::min(end, bufLen());
    start = std::min(start, bufLen());
    std::size_t p = cursorAtStart ? start : end;
    if (start > end) std::swap(start, end);

    std::uint8_t flags = UpdateFlag::cursor;
    // An empty selection that merely moves, 5-5 to 9-9, needs the cursor flag alone; 5-9 to 9-9
    // removes a highlight and needs the whole view.
    if ((start != selStart_ || end != selEnd_) && (start != end || selStart_ != selEnd_)) {
        flags = UpdateFlag::view;
    }
    const std::size_t cur = curPtr();
    if (p != cur) {
        if (p > cur) {
            curPos_.y += static_cast<int>(countLines(cur, p));
        } else {
            curPos_.y -= static_cast<int>(countLines(p, cur));
        }
        // Moving the gap drops the undo store kept at its end.
        delCount_ = insCount_ = 0;
        buffer_.moveGap(p);
        drawLine_ = curPos_.y;
        drawPtr_ = lineStart(p);
        curPos_.x = charPos(drawPtr_, p);
        // With the undo store gone, the block only has to hold the text.
        setBufSize(bufLen());
    }
    selStart_ = start;
    selEnd_ = end;
    update(flags);
}

void EditorModel::setCurPtr(std::size_t p, std::uint8_t selectMode) {
    p = std::min(p, bufLen());
    std::size_t anchor = p;
    // The anchor is the end of the selection opposite the cursor. With 4-9 selected and the cursor
    // at 4 it is 9, so moving to 12 selects 9-12.
    if (selectMode & SelectMode::extend) anchor = curPtr() == selStart_ ? selEnd_ : selStart_;
    if (p < anchor) {
        if (selectMode & SelectMode::lines) {
            p = lineStart(p);
            anchor = nextLine(anchor);
        }
        setSelect(p, anchor, true);
    } else {
        if (selectMode & SelectMode::lines) {
            p = nextLine(p);
            anchor = lineStart(anchor);
        }
        setSelect(anchor, p, false);
    }
}

void EditorModel::startSelect() {
    setSelect(curPtr(), curPtr(), true);
    selecting = true;
}

void EditorModel::hideSelect() {
    selecting = false;
    setSelect(curPtr(), curPtr(), true);
}

// --- Changes

bool EditorModel::insertBuffer(const std::uint8_t* source, std::size_t offset, std::size_t length, bool allowUndo,
                               bool selectText) {
    selecting = false;
    const std::size_t selLen = selEnd_ - selStart_;
    if (selLen == 0 && length == 0) return true;
    // A change that is not recorded makes the recorded one meaningless.
    if (!allowUndo) delCount_ = insCount_ = 0;

    const bool cursorAtEnd = selLen != 0 && curPtr() == selEnd_;
    std::size_t delLen = 0;
    // Going backwards from the cursor, the last insCount_ bytes are freshly inserted and need no
    // keeping. With 3 inserted bytes and a selection of 5 before the cursor, delLen is 2 and
    // insCount_ drops to 0.
    if (allowUndo) {
        if (!cursorAtEnd) {
            delLen = selLen;
        } else {
            delLen = selLen > insCount_ ? selLen - insCount_ : 0;
        }
    }

    // bufLen >= selLen, so this cannot wrap around.
    const std::size_t needed = bufLen() + delCount_ - selLen + delLen + length;
    // The sum covers text and undo store after the change. As delLen is at most selLen, a pure
    // deletion never asks for a larger block.
    if (needed > bufLen() + delCount_) {
        if (needed > kMaxBufferSize || !setBufSize(needed)) {
            state_.ask(EditorDialogKind::outOfMemory);
            setSelect(selStart_, selStart_, true);
            return false;
        }
    }

    const std::size_t removedLines = countLines(selStart_, selEnd_);
    if (cursorAtEnd) {
        if (allowUndo) {
            // Must happen before removeBefore gives up the selection. The gap may hold nothing but
            // the undo store, in which case the target reaches back into the selection itself;
            // hence memmove.
            if (delLen != 0) {
                // The original bytes of the selection go to the front of the undo store.
                std::memmove(buffer_.gapTail(delCount_) - delLen, buffer_.data() + selStart_, delLen);
            }
            insCount_ -= selLen - delLen;
        }
        buffer_.removeBefore(selLen);
        curPos_.y -= static_cast<int>(removedLines);
    } else {
        // The selection follows the gap; removing it leaves its bytes at the end of the
        // gap, behind the undo store, which is where they are kept for undo.
        buffer_.removeAfter(selLen);
    }
    // With the cursor above the view's top, the offset moves up by the removed lines, but not past
    // the cursor's line.
    if (delta_.y > curPos_.y) {
        delta_.y = std::max(curPos_.y, delta_.y - static_cast<int>(removedLines));
    }

    const std::size_t start = curPtr();
    if (allowUndo) delCount_ += delLen;
    if (length != 0) buffer_.insert(source + offset, length);
    const std::size_t insertedLines = countLines(start, curPtr());
    curPos_.y += static_cast<int>(insertedLines);
    drawLine_ = curPos_.y;
    drawPtr_ = lineStart(curPtr());
    curPos_.x = charPos(drawPtr_, curPtr());
    selStart_ = selectText ? start : curPtr();
    selEnd_ = curPtr();

    if (allowUndo) insCount_ += length;
    limit_.y += static_cast<int>(insertedLines) - static_cast<int>(removedLines);
    clampDeltaLine();

    if (!isClipboard() && !readOnly) modified = true;

    setBufSize(bufLen() + delCount_);
    // Without a line end removed or inserted, the lines below keep their places and redrawing the
    // cursor's line is enough.
    update(removedLines == 0 && insertedLines == 0 ? UpdateFlag::line : UpdateFlag::view);
    return true;
}

bool EditorModel::insertText(const void* text, std::size_t length, bool selectText) {
    return insertBuffer(static_cast<const std::uint8_t*>(text), 0, length, recordsUndo(), selectText);
}

bool EditorModel::insertFrom(EditorModel& other) {
    if (&other == this) return false;
    // The copy joins the text on both sides of the other editor's gap into one run, as
    // insertBuffer needs. In the clipboard the inserted piece stays selected, and a later
    // insertFrom the clipboard takes just that selection.
    const std::string piece = other.selectedText();
    return insertBuffer(
        reinterpret_cast<const std::uint8_t*>(piece.data()), 0, piece.size(), recordsUndo(), isClipboard());
}

void EditorModel::deleteRange(std::size_t start, std::size_t end, bool deleteSelection) {
    if (readOnly) return;
    if (hasSelection() && deleteSelection) {
        deleteSelect();
        return;
    }
    end = std::min(end, bufLen());
    start = std::min(start, end);
    lock();
    const std::size_t cur = curPtr();
    // A cursor outside the range has to move to start, which discards the earlier undo store; only
    // this deletion can then be undone.
    if (cur < start || cur > end) {
        setSelect(start, end, true);
        deleteSelect();
    } else {
        // A cursor inside stays put, so the undo store survives. For 4-10 with the cursor at 7,
        // 7-10 goes first and 4-7 second; the second piece is stored in front of the first, which
        // keeps the bytes in text order.
        if (end > cur) {
            setSelect(cur, end, true);
            deleteSelect();
        }
        if (start < cur) {
            setSelect(start, cur, false);
            deleteSelect();
        }
    }
    unlock();
}

void EditorModel::undo() {
    if (readOnly || !hasUndo()) return;
    // The kept bytes live in the gap, which the insertion itself uses: take them out.
    const std::vector<std::uint8_t> restored(buffer_.gapTail(delCount_), buffer_.gapTail(delCount_) + delCount_);
    // The inserted bytes end at the cursor. If 3 bytes replaced 2 and the cursor is at 13, 10-13
    // is selected and the 2 old bytes take its place. Passing allowUndo as false means the undo
    // itself cannot be undone.
    const std::size_t start = curPtr() - insCount_;
    lock();
    delCount_ = insCount_ = 0;
    setSelect(start, curPtr(), false);
    insertBuffer(restored.data(), 0, restored.size(), false, true);
    unlock();
}

// --- Scrolling

bool EditorModel::cursorLineVisible() const { return curPos_.y >= delta_.y && curPos_.y < delta_.y + viewSize_.y; }

void EditorModel::clampDeltaLine() { delta_.y = std::max(0, std::min(delta_.y, limit_.y - viewSize_.y)); }

void EditorModel::setViewSize(int width, int height) {
    viewSize_ = {std::max(width, 1), std::max(height, 1)};
    scrollTo(delta_.x, delta_.y);
}

void EditorModel::scrollTo(int column, int line) {
    // In a text smaller than the view the upper bound is negative and the outer max gives 0: 10
    // lines in 25 rows yield -15, then 0.
    column = std::max(0, std::min(column, limit_.x - viewSize_.x));
    line = std::max(0, std::min(line, limit_.y - viewSize_.y));
    if (column != delta_.x || line != delta_.y) {
        delta_ = {column, line};
        update(UpdateFlag::view);
    }
}

void EditorModel::trackCursor(bool center) {
    if (center) {
        scrollTo(curPos_.x - viewSize_.x + 1, curPos_.y - viewSize_.y / 2);
    } else {
        // The inner min scrolls back to a cursor left of or above the view, the outer max forward
        // to one beyond it. With 80 columns, offset 0 and the cursor at column 100, the new offset
        // is 21.
        scrollTo(std::max(curPos_.x - viewSize_.x + 1, std::min(delta_.x, curPos_.x)),
                 std::max(curPos_.y - viewSize_.y + 1, std::min(delta_.y, curPos_.y)));
    }
}

// --- Screen updates

void EditorModel::lock() {
    // Stopping at 255 keeps the 8-bit count from wrapping to 0, which would mean unlocked.
    if (lockCount_ < 255) ++lockCount_;
}

void EditorModel::unlock() {
    if (lockCount_ == 0) return;
    if (--lockCount_ == 0) doUpdate();
}

void EditorModel::update(std::uint8_t flags) {
    updateFlags_ |= flags;
    if (lockCount_ == 0) doUpdate();
}

void EditorModel::doUpdate() {
    if (updateFlags_ == 0) return;
    const std::uint8_t flags = updateFlags_;
    // Cleared before the call so that flags raised inside onUpdate are not wiped out afterwards.
    updateFlags_ = 0;
    onUpdate(flags);
}

}  // namespace snibox
