/*
 * Translates Esc and Enter into the messages that the buttons and the modal loop understand. Esc
 * is queued as cmCancel and comes back through handleEvent as a command, which ends the dialog if
 * it is modal.
 */
#include "ui/dialog.h"

namespace snibox::ui {

Dialog::Dialog(const Rect& bounds, Cp437View title) : Window(bounds, title, wnNoNumber, WindowPalette::Grey) {
    growMode_ = 0;
    flags_ = wfMove | wfClose;
    eventMask_ = 0xFFFF;
}

PaletteView Dialog::getPalette() const { return kGreyDialogPalette; }

void Dialog::handleEvent(Event& event) {
    // Window goes first, so Esc and Enter count below only if nothing in there has cleared them.
    Window::handleEvent(event);
    switch (event.what) {
        case evKeyDown:
            if (event.key.code == kb::kEsc) {
                putEvent(Event::command(cmCancel));
                clearEvent(event);
            } else if (event.key.code == kb::kEnter || event.key.code == kb::kGreyEnter) {
                // Answered by the enabled button that holds the default role; Enter is used up
                // even if none does.
                message(this, evBroadcast, cmDefault);
                clearEvent(event);
            }
            break;
        case evCommand:
            switch (event.message.command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    // When not modal, the command stays uncleared for others to handle.
                    if (getState(sfModal)) {
                        endModal(event.message.command);
                        clearEvent(event);
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

bool Dialog::valid(CommandId command) {
    // Cancelling never asks the controls.
    return command == cmCancel || Window::valid(command);
}

}  // namespace snibox::ui
