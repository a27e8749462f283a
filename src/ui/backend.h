#pragma once
// A backend shows the screen buffer and delivers input. The terminal backend talks to a
// real terminal; the headless backend serves tests.
#include <optional>
#include <string_view>

#include "ui/clock.h"
#include "ui/input_event.h"
#include "ui/screen_buffer.h"

namespace snibox::ui {

class Backend {
public:
    virtual ~Backend() = default;

    // The size the screen really has now.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Shows the buffer (only what changed since the last call needs to go out).
    virtual void present(const ScreenBuffer& screen) = 0;
    // The next input, waiting at most timeoutMs (0: do not wait); nullopt when none came.
    virtual std::optional<InputEvent> poll(int timeoutMs) = 0;
    // The signal for a key nobody handled.
    virtual void bell() = 0;
    // Hands the terminal to a child program (the shell) and takes it back afterwards.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual Clock& clock() = 0;
    // Hands UTF-8 text to the terminal's own clipboard (OSC 52, which tmux with
    // set-clipboard and ssh pass on); false where this backend has none.
    virtual bool copyToTerminalClipboard(std::string_view /*utf8*/) { return false; }
    virtual bool hasTerminalClipboard() const { return false; }
};

}  // namespace snibox::ui
