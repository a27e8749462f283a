#pragma once
// The area between menu bar and status line: a background pattern with the windows on
// it. On a change of size, windows that cover the whole desktop follow it, the others
// keep their size and are moved back onto the screen where they stick out.
#include "ui/group.h"

namespace snibox::ui {

class Desktop : public Group {
public:
    explicit Desktop(const Rect& bounds);

    void draw() override;
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;
    // The window in front (the active one), or nullptr.
    View* activeWindow() const { return current(); }
    // The background character (code page 437).
    void setPattern(std::uint8_t ch) { pattern_ = ch; }

private:
    std::uint8_t pattern_ = kDesktopPattern;
};

}  // namespace snibox::ui
