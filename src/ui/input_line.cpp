/*
 * Edits one line of text through a cursor, a scroll offset and a selection, all counted in
 * characters from the start of the text. Keys and mouse change these in handleEvent(),
 * adjustFirst() then brings the cursor back into view, and draw() maps the offset to the columns
 * between the two arrow columns. Inserted text passes through insertText(), which applies the
 * capacity and the validator's check of partial input; valid() checks the finished text. The
 * selection runs from selStart_ up to but not including selEnd_ and is empty when they are equal.
 */
#include "ui/input_line.h"

#include <algorithm>

#include "ui/group.h"

namespace snibox::ui {

namespace {
constexpr std::uint8_t kLeftArrow = 0x11;
constexpr std::uint8_t kRightArrow = 0x10;

bool isWordChar(char c) { return c != ' ' && c != '\t'; }
}  // namespace

InputLine::InputLine(const Rect& bounds, int capacity, std::unique_ptr<Validator> validator)
    : View(bounds), capacity_(capacity), validator_(std::move(validator)) {
    state_ |= sfCursorVis;
    // With ofFirstClick the click that selects the field also goes on to place the cursor.
    options_ |= ofSelectable | ofFirstClick;
}

void InputLine::setDisplayOnly(bool on) {
    displayOnly_ = on;
    setOption(ofSelectable, !on);
    setState(sfCursorVis, !on);
    // A field that has just become display only must not stay current. If selectNext() finds no
    // other view to take over, the owner is left without a current one.
    if (on && owner_ && owner_->current() == this) {
        owner_->selectNext(true);
        if (owner_->current() == this) owner_->setCurrent(nullptr);
    }
}

void InputLine::setText(Cp437View text) {
    // Text beyond the capacity is cut off; a negative capacity counts as 0.
    text_ = Cp437Text(text.substr(0, static_cast<std::size_t>(std::max(capacity_, 0))));
    curPos_ = static_cast<int>(text_.size());
    firstPos_ = 0;
    selectAll(getState(sfSelected));
    adjustFirst();
    drawView();
}

void InputLine::selectAll(bool enable) {
    selStart_ = 0;
    selEnd_ = enable ? static_cast<int>(text_.size()) : 0;
    // Clearing the selection, or selecting an empty text, leaves the cursor where it is.
    curPos_ = selEnd_ ? selEnd_ : curPos_;
    anchor_ = -1;
    adjustFirst();
    drawView();
}

// Keeps the cursor visible with as little scrolling as possible; call it after any change of text
// or cursor. With width 10 there are 8 text columns: the cursor at 12 in a text of 12 gives
// firstPos_ 4 and cursor column 9.
void InputLine::adjustFirst() {
    const int visible = std::max(1, width() - 2);
    if (curPos_ < firstPos_) firstPos_ = curPos_;
    // The cursor may stand on the right arrow's column behind the last character, so that
    // a text as long as the field is wide is shown whole.
    if (curPos_ - firstPos_ > visible) firstPos_ = curPos_ - visible;
    // After a deletion this pulls the text right again, so that no columns stay empty while
    // characters are hidden on the left.
    firstPos_ = std::clamp(firstPos_, 0, std::max(0, static_cast<int>(text_.size()) - visible));
    if (firstPos_ > curPos_) firstPos_ = curPos_;
    setCursor(curPos_ - firstPos_ + 1, 0);
}

bool InputLine::canScroll(int delta) const {
    if (delta < 0) return firstPos_ > 0;
    // The 2 stands for the arrow columns: at width 10 and offset 0, 8 characters fit and 9 scroll.
    return static_cast<int>(text_.size()) - firstPos_ + 2 > width();
}

void InputLine::draw() {
    const std::uint8_t attr = getColor(getState(sfFocused) ? dc::kInputFocused : dc::kInput);
    const int W = width();
    DrawBuffer b;
    b.moveChar(0, ' ', attr, W);
    const int visible = std::max(0, W - 2);
    b.moveStr(1,
              text_.view().substr(static_cast<std::size_t>(std::min<int>(firstPos_, static_cast<int>(text_.size()))),
                                  static_cast<std::size_t>(visible)),
              attr);
    if (canScroll(1)) b.moveChar(W - 1, kRightArrow, getColor(dc::kInputArrows), 1);
    if (canScroll(-1)) b.moveChar(0, kLeftArrow, getColor(dc::kInputArrows), 1);
    if (getState(sfFocused) && selStart_ < selEnd_) {
        // From text positions to visible columns: with firstPos_ 4, a selection from 2 to 7 gives
        // l = 0 and r = 3, which colours columns 1 to 3.
        const int l = std::max(selStart_ - firstPos_, 0);
        const int r = std::min(selEnd_ - firstPos_, visible);
        for (int x = l; x < r; ++x) b.putAttribute(x + 1, getColor(dc::kInputSelection));
    }
    writeLine(0, 0, W, 1, b);
    setCursor(curPos_ - firstPos_ + 1, 0);
}

void InputLine::setState(std::uint16_t flag, bool enable) {
    View::setState(flag, enable);
    // Gaining sfSelected selects the whole text and losing it clears the selection, which is why
    // setText() asks for the same flag.
    if ((flag & sfSelected) && !displayOnly_) selectAll(enable);
}

void InputLine::deleteSelection() {
    if (selStart_ < selEnd_) {
        text_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
        curPos_ = selStart_;
    }
    selStart_ = selEnd_ = 0;
}

void InputLine::insertText(Cp437View text) {
    const Cp437Text before = text_;
    const int beforePos = curPos_;
    deleteSelection();
    // The change is made in a copy so that the validator sees the whole resulting text before
    // text_ takes it.
    std::string candidate = text_.bytes();
    int pos = curPos_;
    for (char c : text) {
        // Overwriting replaces characters up to the end of the text and appends from there. At the
        // capacity the rest is dropped: "xyz" after "abc" with capacity 5 gives "abcxy".
        if (overwrite_ && pos < static_cast<int>(candidate.size()))
            candidate[static_cast<std::size_t>(pos)] = c;
        else if (static_cast<int>(candidate.size()) < capacity_)
            candidate.insert(static_cast<std::size_t>(pos), 1, c);
        else
            break;
        ++pos;
    }
    if (validator_ && !validator_->isValidInput(Cp437View(candidate))) {
        text_ = before;  // the typed text is refused; the selection is kept
        curPos_ = beforePos;
        return;
    }
    text_ = Cp437Text(std::move(candidate));
    curPos_ = pos;
}

int InputLine::mousePos(const Event& event) const {
    // Column 1 shows the character at firstPos_, so with an offset of 4 a click in column 3 gives
    // position 6. Clicks behind the text give its end.
    const int x = makeLocal(event.mouse.where).x;
    return std::clamp(x - 1 + firstPos_, 0, static_cast<int>(text_.size()));
}

void InputLine::handleEvent(Event& event) {
    View::handleEvent(event);
    if (displayOnly_ || !getState(sfSelected)) return;
    const int len = static_cast<int>(text_.size());
    if (event.what == evMouseDown) {
        if (event.mouse.doubleClick) {
            selectAll(true);
            clearEvent(event);
            return;
        }
        const int start = mousePos(event);
        curPos_ = start;
        selStart_ = selEnd_ = start;
        // The pressed position stays one end of the selection while the cursor is the other.
        // evMouseAuto keeps the loop turning while the button is held still, so the text scrolls
        // on at the edges.
        do {
            const int x = makeLocal(event.mouse.where).x;
            if (x < 1 && firstPos_ > 0) --firstPos_;
            if (x >= width() - 1 && canScroll(1)) ++firstPos_;
            curPos_ = mousePos(event);
            selStart_ = std::min(start, curPos_);
            selEnd_ = std::max(start, curPos_);
            adjustFirst();
            drawView();
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const kb::KeyCode code = event.key.code;
    const bool shift = (event.key.modifiers & kb::kShift) != 0;
    auto moveTo = [&](int pos) {
        pos = std::clamp(pos, 0, len);
        if (shift) {
            // The first Shift move fixes the end opposite the cursor. With "hello" all selected
            // and the cursor at 5, the anchor becomes 0 and Shift+Left selects 0 to 4.
            if (anchor_ < 0)
                anchor_ = (selStart_ < selEnd_ && curPos_ == selStart_) ? selEnd_
                                                                        : (selStart_ < selEnd_ ? selStart_ : curPos_);
            selStart_ = std::min(anchor_, pos);
            selEnd_ = std::max(anchor_, pos);
        } else {
            selStart_ = selEnd_ = 0;
            anchor_ = -1;
        }
        curPos_ = pos;
    };
    bool handled = true;
    switch (code) {
        case kb::kLeft: moveTo(curPos_ - 1); break;
        case kb::kRight: moveTo(curPos_ + 1); break;
        case kb::kHome: moveTo(0); break;
        case kb::kEnd: moveTo(len); break;
        case kb::kCtrlLeft: {
            // Skips blanks first, then the word, and so stops at a word's start: in "foo bar" from
            // 7 to 4, then to 0.
            int p = curPos_;
            while (p > 0 && !isWordChar(text_[static_cast<std::size_t>(p - 1)])) --p;
            while (p > 0 && isWordChar(text_[static_cast<std::size_t>(p - 1)])) --p;
            moveTo(p);
            break;
        }
        case kb::kCtrlRight: {
            // The reverse order of Ctrl+Left, which again ends at a word's start: from 0 to 4 in
            // "foo bar".
            int p = curPos_;
            while (p < len && isWordChar(text_[static_cast<std::size_t>(p)])) ++p;
            while (p < len && !isWordChar(text_[static_cast<std::size_t>(p)])) ++p;
            moveTo(p);
            break;
        }
        case kb::kBack:
            if (selStart_ < selEnd_)
                deleteSelection();
            else if (curPos_ > 0) {
                text_.erase(static_cast<std::size_t>(curPos_ - 1), 1);
                --curPos_;
            }
            anchor_ = -1;
            break;
        case kb::kDel:
            if (selStart_ < selEnd_)
                deleteSelection();
            else if (curPos_ < len)
                text_.erase(static_cast<std::size_t>(curPos_), 1);
            anchor_ = -1;
            break;
        case kb::kIns:
            overwrite_ = !overwrite_;
            setState(sfCursorIns, overwrite_);
            break;
        default:
            if (code == kb::ctrlLetter('Y')) {
                text_.clear();
                curPos_ = 0;
                selStart_ = selEnd_ = 0;
                break;
            }
            // A typed glyph goes in unfiltered: "§" is 0x15 in code page 437 and would be dropped
            // as a control character below.
            if (event.key.isTypedGlyph()) {
                insertText(event.key.text);
                anchor_ = -1;
            } else if (!event.key.text.empty()) {
                Cp437Text t;
                for (char c : event.key.text) {
                    if (c == '\r' || c == '\n') {
                        if (event.key.isPaste()) break;  // a paste gives its first line
                        continue;
                    }
                    // Tabs become blanks and other control characters are left out, so pasting
                    // "a", a tab, "b" and a second line inserts "a b".
                    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') t += (c == '\t' ? ' ' : c);
                }
                // A key that yields no text is not ours; a paste counts as handled even then.
                if (t.empty() && !event.key.isPaste()) {
                    handled = false;
                    break;
                }
                insertText(t);
                anchor_ = -1;
            } else {
                handled = false;
            }
            break;
    }
    // Unhandled keys stay uncleared so that other views can still act on them.
    if (handled) {
        adjustFirst();
        drawView();
        clearEvent(event);
    }
}

bool InputLine::valid(CommandId command) {
    // Losing the focus is not checked, so a wrong text does not hold the user in the field; other
    // commands, such as cmOK, are refused until it is right.
    if (!validator_ || displayOnly_ || command == cmCancel || command == cmValid || command == cmReleasedFocus)
        return true;
    if (validator_->validate(text_)) return true;
    // Back to the field, all of it selected so that typing replaces it.
    focus();
    selectAll(true);
    return false;
}

}  // namespace snibox::ui
