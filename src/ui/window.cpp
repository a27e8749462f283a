/*
 * Builds a framed window from a Group and a Frame child, and turns what the group leaves of an
 * event into dragging, zooming, closing, selecting or stepping the focus. A command is acted on
 * only if it is meant for this window and flags_ allows it; it then ends in dragView() or in the
 * virtual close() or zoom(). Closing hands the window from its owner to the application, so no
 * member may be used after that.
 */
#include "ui/window.h"

#include "ui/application.h"
#include "ui/frame.h"

namespace snibox::ui {

Window::Window(const Rect& bounds, Cp437View title, int number, WindowPalette palette)
    : Group(bounds), title_(title), number_(number), palette_(palette), zoomRect_(bounds) {
    state_ |= sfShadow;
    options_ |= ofSelectable | ofTopSelect;
    growMode_ = gfGrowAll | gfGrowRel;
    // frame_ has to be set before sfSelected first changes, since setState() draws through it.
    // childClip() also tells the frame from the other views by this pointer.
    frame_ = add<Frame>(getExtent());
}

void Window::setTitle(Cp437View title) {
    title_ = Cp437Text(title);
    drawView();
}

void Window::close() {
    if (getState(sfModal)) {
        putEvent(Event::command(cmCancel, this));
        return;
    }
    if (!valid(cmClose)) return;
    Group* o = owner();
    if (!o) return;
    // Asked for before remove(), because a view outside the tree finds no application.
    Application* app = application();
    std::unique_ptr<View> self = o->remove(this);
    // An owned window is destroyed once the event that closed it is done (outside an
    // application at once; nothing touches the window after this).
    if (app) app->destroyLater(std::move(self));
}

void Window::zoom() {
    if (!owner()) return;
    const Point full = owner()->size();
    // Only the size is compared: a 40x12 window in an 80x23 owner is remembered and enlarged, and
    // the next call, finding 80x23, goes back to zoomRect_.
    if (size() != full) {
        zoomRect_ = getBounds();
        locate(owner()->getExtent());
    } else {
        locate(zoomRect_);
    }
}

void Window::handleEvent(Event& event) {
    Group::handleEvent(event);
    switch (event.what) {
        case evCommand: {
            const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
            switch (event.message.command) {
                case cmResize:
                    if (forMe && (flags_ & (wfMove | wfGrow)) && owner()) {
                        Point min, max;
                        sizeLimits(min, max);
                        std::uint8_t mode = dragMode_;
                        if (flags_ & wfMove) mode |= dmDragMove;
                        if (flags_ & wfGrow) mode |= dmDragGrow;
                        dragView(event, mode, owner()->getExtent(), min, max);
                        clearEvent(event);
                    }
                    break;
                case cmClose:
                    if (forMe && (flags_ & wfClose)) {
                        // Cleared before close(), after which the window may no longer exist.
                        clearEvent(event);
                        close();
                    }
                    break;
                case cmZoom:
                    if (forMe && (flags_ & wfZoom)) {
                        clearEvent(event);
                        zoom();
                    }
                    break;
                default: break;
            }
            break;
        }
        case evKeyDown:
            if (event.key.code == kb::kTab) {
                selectNext(true);
                clearEvent(event);
            } else if (event.key.code == kb::kShiftTab) {
                selectNext(false);
                clearEvent(event);
            }
            break;
        case evBroadcast:
            // Without the wnNoNumber test a broadcast carrying 0 would select a window that has no
            // number.
            if (event.message.command == cmSelectWindowNum && number_ != wnNoNumber &&
                event.message.infoValue == number_ && (options_ & ofSelectable)) {
                select();
                clearEvent(event);
            }
            break;
        default: break;
    }
}

void Window::sizeLimits(Point& min, Point& max) const {
    View::sizeLimits(min, max);
    min = kMinWindowSize;
}

Rect Window::childClip(const View& child, const Rect& clip) const {
    // For a 20x10 window inner is (1,1)-(19,9). A view lying wholly on the border misses it and
    // keeps the full clip.
    const Rect inner = getExtent().grown(-1, -1);
    if (&child == frame_ || child.getBounds().intersected(inner).empty()) return clip;
    const Point origin = makeGlobal({0, 0});
    return clip.intersected(inner.moved(origin.x, origin.y));
}

PaletteView Window::getPalette() const {
    switch (palette_) {
        case WindowPalette::Cyan: return kCyanWindowPalette;
        case WindowPalette::Grey: return kGreyWindowPalette;
        case WindowPalette::Blue: break;
    }
    return kBlueWindowPalette;
}

void Window::setState(std::uint16_t flag, bool enable) {
    Group::setState(flag, enable);
    // The nested call carries sfActive alone, so it comes back through here without entering this
    // branch again.
    if (flag & sfSelected) {
        // The selected window is the active one, and so are all its views.
        if (getState(sfActive) != enable) setState(sfActive, enable);
        frame_->drawView();
    }
}

}  // namespace snibox::ui
