#pragma once
// A grey, modal window for questions and settings: Esc cancels, Enter presses the default
// button, and cmOK, cmCancel, cmYes, cmNo end it with that command.
#include "ui/window.h"

namespace snibox::ui {

class Dialog : public Window {
public:
    Dialog(const Rect& bounds, Cp437View title);

    void handleEvent(Event& event) override;
    bool valid(CommandId command) override;
    PaletteView getPalette() const override;
};

}  // namespace snibox::ui
