// With the 16 ANSI colours every colour pair of the palettes must read in xterm's default
// colours (TERM=xterm, the colours a new user sees): a WCAG contrast of at least 3:1,
// the level for large and bold text, which the text-mode cells are. And the colours that
// tell things apart on one background stay apart.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "ui/palette.h"
#include "ui/terminal/terminal_colours.h"

namespace snibox::ui {
namespace {

double relativeLuminance(Rgb c) {
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every attribute the application's colour table holds.
std::set<std::uint8_t> paletteAttributes() {
    const ColorTable table;
    std::set<std::uint8_t> attrs;
    for (int i = 1; i < ColorTable::kSize; ++i) attrs.insert(table[i]);
    return attrs;
}

TEST(AnsiContrast, EveryPaletteColourPairReadsInXtermsDefaultColours) {
    const std::set<std::uint8_t> attrs = paletteAttributes();
    ASSERT_GT(attrs.size(), 20u);
    for (std::uint8_t attr : attrs) {
        const AnsiColours ansi = ansi16Colours(attr & 0x0F, attr >> 4);
        const double ratio = contrast(kXtermAnsiColours[ansi.foreground], kXtermAnsiColours[ansi.background]);
        EXPECT_GE(ratio, 3.0) << "attribute 0x" << std::hex << int(attr) << std::dec << " shows as ANSI "
                              << int(ansi.foreground) << " on " << int(ansi.background) << ": " << ratio << ":1";
    }
}

TEST(AnsiContrast, DifferentForegroundsOnOneBackgroundStayDifferent) {
    std::map<int, std::map<int, int>> shown;  // DOS background -> ANSI foreground -> DOS foreground
    for (std::uint8_t attr : paletteAttributes()) {
        const int fg = attr & 0x0F, bg = attr >> 4;
        const AnsiColours ansi = ansi16Colours(fg, bg);
        const auto [it, fresh] = shown[bg].emplace(ansi.foreground, fg);
        EXPECT_TRUE(fresh || it->second == fg) << "on DOS background " << bg << " the DOS colours " << it->second
                                               << " and " << fg << " both show as ANSI " << int(ansi.foreground);
    }
}

}  // namespace
}  // namespace snibox::ui
