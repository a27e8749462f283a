#include "ui/terminal/terminal_modes.h"

#include <algorithm>

namespace snibox::ui {

std::string terminalEnterSequence() {
    return "\x1b[?1035;1036s"                   // save the NumLock and Meta modes
           "\x1b[?1049h"                        // alternate screen (the cursor is saved with it)
           "\x1b[?7l"                           // no autowrap: the last column never scrolls
           "\x1b="                              // application keypad: grey + - * / Enter
           "\x1b[?1035l"                        // ... also while NumLock is on (xterm)
           "\x1b[?1036h"                        // Meta sends ESC: Alt+X arrives as ESC x
           "\x1b[?2004h"                        // bracketed paste
           "\x1b[>4;1m"                         // modifyOtherKeys: Ctrl+Tab, Ctrl+Enter get sequences
           "\x1b[?1000h\x1b[?1002h\x1b[?1006h"  // mouse: buttons, motion while held, SGR
           // A white cursor: xterm draws it in its text colour, black, which vanishes on
           // the blue editor and the dark windows.
           "\x1b]12;#ffffff\x07"
           "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
}

std::string terminalLeaveSequence() {
    return "\x1b[0m"
           "\x1b[0 q"      // the terminal's own cursor shape
           "\x1b]112\x07"  // and its own cursor colour
           "\x1b[?25h"
           "\x1b[?1006l\x1b[?1002l\x1b[?1000l"
           "\x1b[>4m"
           "\x1b[?2004l"
           "\x1b[?1035;1036r"  // the NumLock and Meta modes as they were
           "\x1b>"
           "\x1b[?7h"
           "\x1b[?1049l";
}

std::string terminalResizeSequence(int width, int height) {
    return "\x1b[8;" + std::to_string(height) + ";" + std::to_string(width) + "t";
}

std::optional<TerminalSize> sizeToRequest(TerminalSize current) {
    if (current.width >= kWantedWidth && current.height >= kWantedHeight) return std::nullopt;
    if (current.width <= 0 || current.height <= 0) return std::nullopt;  // size unknown
    return TerminalSize{std::max(current.width, kWantedWidth), std::max(current.height, kWantedHeight)};
}

}  // namespace snibox::ui
