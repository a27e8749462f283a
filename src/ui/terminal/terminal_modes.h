#pragma once
// The byte sequences that put a terminal into the program's modes and take it out again,
// and the screen-size rule: the layouts want 94 x 28, a smaller terminal is asked to grow.
#include <optional>
#include <string>

namespace snibox::ui {

inline constexpr int kWantedWidth = 94;
inline constexpr int kWantedHeight = 28;

// Into the program's modes: xterm's NumLock and Meta modes saved (XTSAVE) so that leaving
// can put back the user's own settings, alternate screen, autowrap off, application
// keypad (the grey keys report themselves) with xterm's special NumLock handling off
// (mode 1035, on by default with the numLock resource: with it, NumLock on makes the
// keypad send plain + - * / even in application mode), Meta sends ESC, bracketed paste,
// modifyOtherKeys level 1 (xterm, and tmux with extended-keys, then report Ctrl+Tab and
// Ctrl+Enter), SGR mouse with button motion, colours reset, cursor hidden, screen cleared.
// Terminals without these xterm modes ignore them.
std::string terminalEnterSequence();
// Out of them again, in the reverse order; the normal screen comes back last.
std::string terminalLeaveSequence();
// The xterm window operation that asks for a text area of this size (CSI 8 ; h ; w t).
std::string terminalResizeSequence(int width, int height);
// The size to ask for when the terminal is smaller than 94 x 28 in either direction:
// each side at least the wanted size, a side that is larger already is kept (asking for
// exactly 94 x 28 would shrink a wide terminal). nullopt when it is large enough.
struct TerminalSize {
    int width = 0;
    int height = 0;
    bool operator==(const TerminalSize&) const = default;
};
std::optional<TerminalSize> sizeToRequest(TerminalSize current);

}  // namespace snibox::ui
