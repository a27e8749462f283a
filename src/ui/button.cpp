/*
 * Turns clicks, keys and broadcasts into one command. Each route in handleEvent ends in press(),
 * after enabled() has agreed, and press() either queues the command or broadcasts it to the owner.
 * Buttons with the same owner settle by broadcast which one Enter presses: a plain button that
 * gets selected sends cmGrabDefault and sets its amDefault_, and the bfDefault button drops its
 * own until cmReleaseDefault arrives. down_ is set only while the mouse is held on the button, and
 * makes the drawing shift by one cell.
 */
#include "ui/button.h"

#include "ui/group.h"
#include "ui/hot_key.h"

namespace snibox::ui {

Button::Button(const Rect& bounds, Cp437View title, CommandId command, std::uint8_t flags)
    : View(bounds), title_(title), command_(command), flags_(flags), amDefault_((flags & bfDefault) != 0) {
    // The two process options let the button see keys meant for another focused view, which its
    // hot letter depends on.
    options_ |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // cmDefault, the two default-role messages and cmCommandSetChanged all arrive as broadcasts.
    eventMask_ |= evBroadcast;
}

void Button::draw() { drawState(down_); }

void Button::drawState(bool down) {
    const bool disabled = !enabled();
    std::uint8_t face = dc::kButton;
    if (disabled)
        face = dc::kButtonDisabled;
    else if (getState(sfSelected))
        face = dc::kButtonFocused;
    else if (amDefault_)
        face = dc::kButtonDefault;
    const std::uint8_t attr = getColor(face);
    const std::uint8_t hot = disabled ? attr : getColor(dc::kButtonHot);
    const std::uint8_t shadow = getColor(dc::kButtonShadow);
    const int W = width(), H = height();
    // The last column and the last row belong to the shadow. A 12 x 2 button has a face of 11 x 1,
    // and a title of 2 cells starts at (11 - 2) / 2 = 4, or at 5 while pressed.
    const int faceW = W - 1;
    const int titleRow = (H - 1) / 2;
    for (int y = 0; y < H - 1; ++y) {
        DrawBuffer b;
        const int shift = down ? 1 : 0;
        // The whole row gets the shadow colour first, so that column 0 is already filled when a
        // pressed face starts at column 1.
        b.moveChar(0, ' ', shadow, W);
        b.moveChar(shift, ' ', attr, faceW);
        if (y == titleRow) {
            const int len = cstrLen(title_);
            int x = (flags_ & bfLeftJust) ? 1 : (faceW - len) / 2;
            // Column 0 of the face stays free for the left marker, even with a title wider than
            // the face.
            if (x < 1) x = 1;
            b.moveCStr(x + shift, title_, attr, hot);
            if (getState(sfSelected) && !disabled) {
                // Markers for terminals where the colours are hard to tell apart.
                b.moveChar(shift, 0x10, attr, 1);
                b.moveChar(shift + faceW - 1, 0x11, attr, 1);
            }
        }
        if (!down) b.moveChar(W - 1, y == 0 ? 0xDC : 0xDB, shadow, 1);
        writeLine(0, y, W, 1, b);
    }
    DrawBuffer bottom;
    bottom.moveChar(0, ' ', shadow, W);
    if (!down) bottom.moveChar(1, 0xDF, shadow, W - 1);
    writeLine(0, H - 1, W, 1, bottom);
}

void Button::makeDefault(bool enable) {
    // A bfDefault button announces nothing; it gives up and regains the role in the broadcast
    // branch of handleEvent.
    if (flags_ & bfDefault) return;
    if (owner_) message(owner_, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault_ = enable;
    drawView();
}

void Button::setState(std::uint16_t flag, bool enable) {
    View::setState(flag, enable);
    if (flag & sfSelected) makeDefault(enable);
}

void Button::press() {
    if (flags_ & bfBroadcast) {
        if (owner_) message(owner_, evBroadcast, command_, this);
    } else {
        // Queued with the button as sender, while the broadcast above is delivered to the owner
        // directly.
        putEvent(Event::command(command_, this));
    }
}

void Button::handleEvent(Event& event) {
    if (event.what == evMouseDown) {
        if (!enabled()) {
            // A click on a disabled button is used up here, without any effect.
            clearEvent(event);
            return;
        }
        View::handleEvent(event);
        bool inside = true;
        do {
            inside = mouseInView(event.mouse.where);
            // Redraws only when the pointer crosses the edge, not at each mouse event.
            if (inside != down_) {
                down_ = inside;
                drawView();
            }
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        down_ = false;
        drawView();
        // Only a release inside presses; dragging off the button before letting go cancels the
        // click.
        if (mouseInView(event.mouse.where)) press();
        clearEvent(event);
        return;
    }
    View::handleEvent(event);
    switch (event.what) {
        case evKeyDown: {
            const Group::Phase phase = owner_ ? owner_->phase() : Group::Phase::Focused;
            const bool mine = getState(sfFocused) && phase == Group::Phase::Focused;
            // Alt+letter in every phase; the plain letter once the focused view has left it.
            const bool hotHit =
                matchesHotKey(hotLetter(title_), event.key.code, phase == Group::Phase::PostProcess || mine);
            const bool space = event.key.code == kb::kSpace && mine;
            if ((hotHit || space) && enabled()) {
                press();
                clearEvent(event);
            }
            break;
        }
        case evBroadcast:
            switch (event.message.command) {
                case cmDefault:
                    if (amDefault_ && enabled()) {
                        press();
                        clearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    // Only the bfDefault button reacts, and the infoPtr test excludes messages it
                    // sent itself.
                    if ((flags_ & bfDefault) && event.message.infoPtr != this) {
                        amDefault_ = event.message.command == cmReleaseDefault;
                        drawView();
                    }
                    break;
                case cmCommandSetChanged: {
                    // Asks for the command alone: enabled() also looks at sfDisabled, so a button
                    // once greyed would never come back. The broadcast stays uncleared for the
                    // other views.
                    const bool disabled = !commandEnabled(command_);
                    if (disabled != getState(sfDisabled)) setState(sfDisabled, disabled);
                    break;
                }
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace snibox::ui
