#pragma once
// The area between menu bar and status line: a background pattern with the windows on
// it. On a change of size, windows laid out from the layouts' bounds are laid out again
// from them, windows that cover the whole desktop follow it, and the others keep their
// size and are moved back onto the screen where they stick out.
#include <memory>

#include "ui/group.h"

namespace snibox::ui {

// The desktop the layouts are drawn for: the 94 x 28 screen without menu bar and status
// line.
inline constexpr Point kLayoutDesktopSize{94, 26};
inline constexpr Rect kLayoutDesktopExtent{0, 0, kLayoutDesktopSize.x, kLayoutDesktopSize.y};

class Desktop : public Group {
public:
    explicit Desktop(const Rect& bounds);

    void draw() override;
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;
    // Inserts a window built at its bounds on the layouts' desktop (with all its views
    // placed for that size) and lays it out on the real one, now and at every resize.
    template <class T>
    T* insertLaidOut(std::unique_ptr<T> window) {
        T* raw = insert(std::move(window));
        layOut(*raw, raw->getBounds());
        return raw;
    }
    // Runs a dialog modally, moved onto the desktop first where it sticks out (a dialog
    // opened on a small screen keeps its size).
    CommandId execView(View& view);
    // Places a window at bounds on the layouts' desktop, fitted to the real one.
    void layOut(View& window, const Rect& layoutBounds) { window.layOutFrom(layoutBounds, kLayoutDesktopSize); }
    // The window in front (the active one), or nullptr.
    View* activeWindow() const { return current(); }
    // The background character (code page 437).
    void setPattern(std::uint8_t ch) { pattern_ = ch; }

private:
    // The bounds moved back onto the desktop where they stick out (left and top edges win).
    Rect movedOnto(const Rect& r) const;

    std::uint8_t pattern_ = kDesktopPattern;
};

}  // namespace snibox::ui
