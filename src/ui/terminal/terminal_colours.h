#pragma once
// How the 16 DOS colours reach the terminal. Where it offers more than the 16 ANSI colours
// (which every theme changes, and whose "white" is often so light that white on grey
// cannot be read), they go out as their VGA values: the nearest of the fixed 256-colour
// indexes, or exact RGB with true colour. Elsewhere the 16 ANSI colours.
#include <array>
#include <cstdint>
#include <string_view>

namespace snibox::ui {

enum class ColourDepth : std::uint8_t { Ansi16, Indexed256, TrueColour };

// From the environment: SNIBOX_COLORS ("16", "256", "truecolor" or "24bit") decides when
// set; otherwise COLORTERM "truecolor" or "24bit" gives true colour, and a TERM ending in
// "256color" the 256 colours, as does xterm itself (XTERM_VERSION set) under its own
// TERM=xterm; anything else the 16 ANSI colours.
ColourDepth colourDepthFor(std::string_view term, std::string_view colorTerm, std::string_view forced,
                           std::string_view xtermVersion = {});
// The same, read from the process environment.
ColourDepth colourDepthFromEnvironment();

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The VGA text-mode palette, in DOS colour order.
inline constexpr std::array<Rgb, 16> kVgaColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The RGB value of a 256-colour index from 16 up (the 6 x 6 x 6 cube, then the grey ramp);
// these do not change with the terminal's theme.
constexpr Rgb xterm256Colour(int index) {
    if (index < 232) {
        constexpr std::uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};
        const int i = index - 16;
        return {kLevels[i / 36], kLevels[(i / 6) % 6], kLevels[i % 6]};
    }
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
}

// The fixed 256-colour index nearest to a colour.
constexpr int nearestXterm256(Rgb c) {
    int best = 16;
    int bestDistance = 1 << 30;
    for (int i = 16; i < 256; ++i) {
        const Rgb x = xterm256Colour(i);
        const int dr = x.r - c.r, dg = x.g - c.g, db = x.b - c.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The 256-colour index of each DOS colour.
inline constexpr std::array<std::uint8_t, 16> kVga256 = [] {
    std::array<std::uint8_t, 16> indexes{};
    for (std::size_t i = 0; i < 16; ++i) indexes[i] = static_cast<std::uint8_t>(nearestXterm256(kVgaColours[i]));
    return indexes;
}();

// xterm's own 16 colours (its default resources), by ANSI number.
inline constexpr std::array<Rgb, 16> kXtermAnsiColours = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// With only the 16 ANSI colours the DOS colours cannot simply keep their names: xterm's
// green, cyan and grey are so light that white, yellow or light green on them cannot be
// read (white on grey about 1.3:1). So a DOS background gets an ANSI background, and a
// DOS foreground an ANSI colour chosen for that background: every pair the palettes use
// shows with a contrast of at least 3:1 in xterm's default colours, and the colours that
// tell things apart on one background (text, selection, hot letters, disabled items)
// stay different. The cost: cyan windows turn blue and the green of buttons and menu
// selections black.
struct AnsiColours {
    std::uint8_t foreground;  // ANSI 0..15
    std::uint8_t background;  // ANSI 0..15
};
AnsiColours ansi16Colours(int dosForeground, int dosBackground);

}  // namespace snibox::ui
