#pragma once
// An entry's text for a terminal. A terminal takes control characters as commands (clear
// the screen, ring the bell, set the clipboard with OSC 52), so an archive from elsewhere
// must not reach it byte for byte: every byte is shown as its code page 437 glyph, as the
// program's viewer shows it, and only line ends and tabs stay what they are.
#include <string>
#include <string_view>

namespace snibox::cli {

std::string terminalText(std::string_view cp437);

}  // namespace snibox::cli
