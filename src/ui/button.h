#pragma once
// A push button: the title with its "~" hot letter on a face with a shadow. Pressed by a
// click, by Space while focused, by Alt+hot letter, by the plain hot letter when the
// focused view leaves it (dialogs), and by Enter when it is the default button. While
// another button has the focus, that one takes the default role. A button whose command
// is disabled is grey and cannot be pressed.
#include "ui/view.h"

namespace snibox::ui {

enum ButtonFlag : std::uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,    // pressed by Enter
    bfLeftJust = 0x02,   // title at the left instead of centred
    bfBroadcast = 0x04,  // sends its command as a broadcast to the owner instead of a command event
};

class Button : public View {
public:
    Button(const Rect& bounds, Cp437View title, CommandId command, std::uint8_t flags = bfNormal);

    void draw() override;
    void handleEvent(Event& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    virtual void press();

    const Cp437Text& title() const { return title_; }
    CommandId command() const { return command_; }
    bool isDefault() const { return amDefault_; }
    bool enabled() const { return !getState(sfDisabled) && commandEnabled(command_); }

private:
    void drawState(bool down);
    void makeDefault(bool enable);

    Cp437Text title_;
    CommandId command_;
    std::uint8_t flags_;
    bool amDefault_;
    bool down_ = false;
};

}  // namespace snibox::ui
