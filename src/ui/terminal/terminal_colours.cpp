/*
 * Decides how many colours the terminal gets and maps DOS colour pairs to the 16 ANSI colours. The
 * choice is a pure function of four strings, with the process environment read in a thin wrapper
 * around it. The mapping is two table lookups, in which the foreground depends on the background
 * it stands on.
 */
#include "ui/terminal/terminal_colours.h"

#include <cstdlib>

namespace snibox::ui {

namespace {

// The size test must come first: with a shorter text the unsigned subtraction would wrap and
// substr() would throw.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isTrueColour(std::string_view name) { return name == "truecolor" || name == "24bit"; }

// A string_view must not be built from a null pointer, so an unset variable becomes an empty view,
// the same as one set to nothing. The view points into the environment and holds only until that
// variable changes.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The ANSI background of each DOS background.
constexpr std::array<std::uint8_t, 16> kAnsiBackground = {0, 4, 0, 4, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The ANSI foreground of each DOS foreground, by DOS background (rows); see the header.
constexpr std::array<std::array<std::uint8_t, 16>, 16> kAnsiForeground = {{
    {0, 12, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15},
    {2, 4, 2, 6, 3, 7, 3, 7, 2, 6, 10, 14, 3, 7, 11, 15},
    {2, 12, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15},
    {2, 6, 2, 6, 3, 7, 3, 7, 3, 6, 10, 14, 3, 7, 11, 15},
    {0, 0, 10, 14, 1, 0, 3, 7, 0, 14, 10, 14, 3, 7, 11, 15},
    {0, 0, 10, 14, 0, 5, 0, 7, 0, 14, 10, 14, 11, 7, 11, 15},
    {0, 4, 0, 4, 1, 1, 3, 1, 0, 4, 0, 4, 1, 4, 1, 4},
    {0, 4, 0, 8, 1, 5, 1, 7, 5, 12, 8, 12, 9, 5, 9, 12},
    {0, 0, 0, 14, 0, 0, 0, 7, 8, 14, 11, 14, 11, 7, 11, 15},
    {0, 0, 10, 14, 0, 0, 0, 7, 0, 12, 10, 14, 11, 7, 11, 15},
    {0, 4, 0, 12, 1, 5, 1, 12, 0, 12, 10, 12, 1, 5, 1, 12},
    {0, 4, 0, 8, 1, 5, 1, 8, 8, 12, 8, 14, 9, 5, 8, 8},
    {0, 0, 0, 14, 0, 0, 0, 7, 0, 14, 11, 14, 9, 7, 11, 15},
    {0, 0, 0, 0, 0, 0, 0, 15, 0, 15, 15, 15, 15, 13, 15, 15},
    {0, 4, 0, 8, 1, 5, 1, 8, 8, 12, 8, 12, 9, 5, 11, 8},
    {0, 4, 0, 8, 1, 5, 1, 8, 8, 12, 8, 12, 9, 13, 8, 15},
}};

}  // namespace

// Only the low four bits of each number count, which keeps the indexes inside the tables. White on
// grey, 15 on 7, takes row 7, column 15 and gives ANSI 12 on 7, light blue on grey.
AnsiColours ansi16Colours(int dosForeground, int dosBackground) {
    const auto f = static_cast<std::size_t>(dosForeground & 0x0F);
    const auto b = static_cast<std::size_t>(dosBackground & 0x0F);
    return {kAnsiForeground[b][f], kAnsiBackground[b]};
}

ColourDepth colourDepthFor(std::string_view term, std::string_view colorTerm, std::string_view forced,
                           std::string_view xtermVersion) {
    // A forced value that matches none of these names is ignored, and detection goes on as if it
    // were unset.
    if (forced == "16") return ColourDepth::Ansi16;
    if (forced == "256") return ColourDepth::Indexed256;
    if (isTrueColour(forced)) return ColourDepth::TrueColour;
    // Tested before TERM, so xterm-256color with COLORTERM=truecolor gets true colour and not the
    // 256 indexes.
    if (isTrueColour(colorTerm)) return ColourDepth::TrueColour;
    if (endsWith(term, "256color")) return ColourDepth::Indexed256;
    // xterm has had 256 colours for decades, whatever TERM says; behind tmux or screen
    // (another TERM) XTERM_VERSION is only inherited and says nothing.
    if (!xtermVersion.empty() && term.substr(0, 5) == "xterm") return ColourDepth::Indexed256;
    return ColourDepth::Ansi16;
}

ColourDepth colourDepthFromEnvironment() {
    return colourDepthFor(
        environment("TERM"), environment("COLORTERM"), environment("SNIBOX_COLORS"), environment("XTERM_VERSION"));
}

}  // namespace snibox::ui
