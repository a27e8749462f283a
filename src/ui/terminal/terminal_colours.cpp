/*
 * Picks the colour depth by plain string tests in order of precedence: a recognised forced value,
 * then the colour variable, then the ending of the terminal name. The environment is read only in
 * a thin wrapper, so the rule can be called with any strings.
 */
#include "ui/terminal/terminal_colours.h"

#include <cstdlib>

namespace snibox::ui {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isTrueColour(std::string_view name) { return name == "truecolor" || name == "24bit"; }

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

ColourDepth colourDepthFor(std::string_view term, std::string_view colorTerm, std::string_view forced) {
    if (forced == "16") return ColourDepth::Ansi16;
    if (forced == "256") return ColourDepth::Indexed256;
    if (isTrueColour(forced)) return ColourDepth::TrueColour;
    if (isTrueColour(colorTerm)) return ColourDepth::TrueColour;
    if (endsWith(term, "256color")) return ColourDepth::Indexed256;
    return ColourDepth::Ansi16;
}

ColourDepth colourDepthFromEnvironment() {
    return colourDepthFor(environment("TERM"), environment("COLORTERM"), environment("SNIBOX_COLORS"));
}

}  // namespace snibox::ui
