#pragma once
// A one-line text field with a capacity: the text scrolls when longer than the field
// (arrows at the sides show that more is there), a selection (Shift with the cursor keys,
// the mouse; all of it when the field gets the focus, so that typing replaces it),
// insert and overwrite mode (Ins), and an optional validator. The display-only form shows
// its text but takes no focus.
#include <memory>

#include "platform/codepage437.h"
#include "ui/validator.h"
#include "ui/view.h"

namespace snibox::ui {

class InputLine : public View {
public:
    InputLine(const Rect& bounds, int capacity, std::unique_ptr<Validator> validator = nullptr);

    void draw() override;
    void handleEvent(Event& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    // Checks the validator for every command but cancelling; on failure the field takes
    // the focus and refuses.
    bool valid(CommandId command) override;

    const Cp437Text& text() const { return text_; }
    void setText(Cp437View text);
    int capacity() const { return capacity_; }
    void selectAll(bool enable);
    int cursorPos() const { return curPos_; }
    int selStart() const { return selStart_; }
    int selEnd() const { return selEnd_; }
    bool overwrite() const { return overwrite_; }
    // Display only: shown, never focused, never changed by the user.
    void setDisplayOnly(bool on);
    bool displayOnly() const { return displayOnly_; }
    Validator* validator() const { return validator_.get(); }

private:
    bool canScroll(int delta) const;
    void deleteSelection();
    void insertText(Cp437View text);
    void adjustFirst();
    int mousePos(const Event& event) const;

    Cp437Text text_;
    int capacity_;
    int curPos_ = 0;
    int firstPos_ = 0;
    int selStart_ = 0;
    int selEnd_ = 0;
    int anchor_ = -1;
    bool overwrite_ = false;
    bool displayOnly_ = false;
    std::unique_ptr<Validator> validator_;
};

}  // namespace snibox::ui
