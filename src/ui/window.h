#pragma once
// A framed group on the desktop with a title and an optional number. It can be moved,
// resized, zoomed and closed as its flags allow (by mouse on the frame, or by the
// commands cmResize, cmZoom, cmClose), has a shadow, and moves the focus between its
// views with Tab and Shift+Tab.
#include "platform/codepage437.h"
#include "ui/group.h"

namespace snibox::ui {

class Frame;

enum WindowFlag : std::uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

inline constexpr int wnNoNumber = 0;

class Window : public Group {
public:
    Window(const Rect& bounds, Cp437View title, int number = wnNoNumber, WindowPalette palette = WindowPalette::Blue);

    const Cp437Text& title() const { return title_; }
    void setTitle(Cp437View title);
    int number() const { return number_; }
    void setNumber(int number) {
        number_ = number;
        drawView();
    }
    std::uint8_t flags() const { return flags_; }
    void setFlags(std::uint8_t flags) {
        flags_ = flags;
        drawView();
    }
    WindowPalette windowPalette() const { return palette_; }
    void setWindowPalette(WindowPalette palette) {
        palette_ = palette;
        drawView();
    }
    Frame* frame() const { return frame_; }

    // Closes the window if valid(cmClose): a modal one ends with cmCancel, otherwise it
    // is taken out of its owner (and destroyed when the owner owned it).
    virtual void close();
    // Toggles between the whole owner and the size before.
    virtual void zoom();

    void handleEvent(Event& event) override;
    void sizeLimits(Point& min, Point& max) const override;
    PaletteView getPalette() const override;
    void setState(std::uint16_t flag, bool enable) override;

protected:
    // Views on the frame (scroll bars, the editor's indicator) draw over it; the others
    // stop at it, also where a window smaller than its layout cuts them off.
    Rect childClip(const View& child, const Rect& clip) const override;

    Cp437Text title_;
    int number_;
    std::uint8_t flags_ = wfMove | wfGrow | wfClose | wfZoom;
    WindowPalette palette_;
    Rect zoomRect_;
    Frame* frame_ = nullptr;
};

// The smallest window.
inline constexpr Point kMinWindowSize{16, 6};

}  // namespace snibox::ui
