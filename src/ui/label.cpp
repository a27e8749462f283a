/*
 * Draws a caption whose colour follows the focus of the linked control, and passes clicks and hot
 * keys on to that control.
 */
#include "ui/label.h"

#include "ui/group.h"
#include "ui/hot_key.h"

namespace snibox::ui {

Label::Label(const Rect& bounds, Cp437View text, View* link) : View(bounds), text_(text), link_(link) {
    // Asks for keys both before and after the focused view; handleEvent tells the two passes apart
    // by the owner's phase.
    options_ |= ofPreProcess | ofPostProcess;
    eventMask_ |= evBroadcast;
}

void Label::draw() {
    const bool lit = link_ && link_->getState(sfFocused);
    const std::uint8_t attr = getColor(lit ? dc::kLabelFocused : dc::kLabel);
    DrawBuffer b;
    b.moveChar(0, ' ', attr, width());
    b.moveCStr(1, text_, attr, getColor(dc::kLabelHot));
    writeLine(0, 0, width(), 1, b);
}

void Label::handleEvent(Event& event) {
    View::handleEvent(event);
    auto focusLink = [&] {
        if (link_ && (link_->options() & ofSelectable) && !link_->getState(sfDisabled)) link_->focus();
        // The event is used up even when the link is missing, disabled or not selectable.
        clearEvent(event);
    };
    if (event.what == evMouseDown) {
        focusLink();
    } else if (event.what == evKeyDown) {
        // The plain letter counts only after the focused view has left it, so that typing text
        // does not move the focus.
        const bool plain = owner_ && owner_->phase() == Group::Phase::PostProcess;
        if (matchesHotKey(hotLetter(text_), event.key.code, plain)) focusLink();
    } else if (event.what == evBroadcast &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        drawView();
    }
}

}  // namespace snibox::ui
