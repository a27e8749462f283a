#include "ui/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/codepage437.h"

namespace snibox::ui {
namespace {

// A small terminal that understands what TerminalOutput sends (cursor moves, CR, LF,
// SGR colours, UTF-8 glyphs, cursor visibility and shape), so a test can check that the
// bytes really reproduce the screen buffer.
class MiniTerminal {
public:
    MiniTerminal(int width, int height)
        : width_(width),
          height_(height),
          glyphs_(static_cast<std::size_t>(width * height), U' '),
          attrs_(static_cast<std::size_t>(width * height), "\x1b[0;37;40m") {}

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const char c = bytes[i];
            if (c == '\x1b') {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences expected";
                std::size_t j = i + 2;
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
                ASSERT_LT(j, bytes.size());
                csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
                i = j + 1;
            } else if (c == '\r') {
                x_ = 0;
                ++i;
            } else if (c == '\n') {
                ASSERT_LT(y_ + 1, height_) << "a line feed on the bottom line would scroll";
                ++y_;
                ++i;
            } else {
                const char32_t g = decodeUtf8(bytes, i);
                ASSERT_TRUE(x_ < width_ && y_ < height_);
                glyphs_[static_cast<std::size_t>(y_ * width_ + x_)] = g;
                attrs_[static_cast<std::size_t>(y_ * width_ + x_)] = sgr_;
                if (x_ + 1 < width_) ++x_;  // autowrap off
            }
        }
    }

    // The screen as the buffer should show it: glyphs and the SGR state of each cell.
    void expectShows(const ScreenBuffer& screen, bool brightBackground = true) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Cell& c = screen.at(x, y);
                const char32_t want = c.ch == 0 ? U' ' : cp437ToUnicode(c.ch);
                ASSERT_EQ(glyphs_[static_cast<std::size_t>(y * width_ + x)], want) << "at " << x << "," << y;
                ASSERT_EQ(attrs_[static_cast<std::size_t>(y * width_ + x)],
                          TerminalOutput::sgrFor(c.attr, brightBackground))
                    << "at " << x << "," << y;
            }
    }

    int cursorX() const { return x_; }
    int cursorY() const { return y_; }
    bool cursorVisible() const { return cursorVisible_; }

private:
    void csi(std::string_view params, char final) {
        std::vector<int> p;
        int v = -1;
        for (char c : params) {
            if (c == ';') {
                p.push_back(v);
                v = -1;
            } else if (c >= '0' && c <= '9') {
                v = (v < 0 ? 0 : v) * 10 + (c - '0');
            }
        }
        p.push_back(v);
        auto at = [&](std::size_t k, int d) { return k < p.size() && p[k] >= 0 ? p[k] : d; };
        switch (final) {
            case 'H':
                y_ = at(0, 1) - 1;
                x_ = at(1, 1) - 1;
                break;
            case 'C': x_ = std::min(width_ - 1, x_ + at(0, 1)); break;
            case 'm': applySgr(p); break;
            case 'h':
                if (params == "?25") cursorVisible_ = true;
                break;
            case 'l':
                if (params == "?25") cursorVisible_ = false;
                break;
            case 'q': break;  // cursor shape
            default: FAIL() << "unexpected CSI " << params << final;
        }
    }
    void applySgr(const std::vector<int>& p) {
        for (int code : p) {
            if (code <= 0) {
                fg_ = 37;
                bg_ = 40;
                blink_ = false;
            } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97))
                fg_ = code;
            else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107))
                bg_ = code;
            else if (code == 5)
                blink_ = true;
            else if (code == 25)
                blink_ = false;
        }
        sgr_ = "\x1b[0;" + std::string(blink_ ? "5;" : "") + std::to_string(fg_) + ";" + std::to_string(bg_) + "m";
    }

    int width_, height_;
    std::vector<char32_t> glyphs_;
    std::vector<std::string> attrs_;
    int x_ = 0, y_ = 0;
    int fg_ = 37, bg_ = 40;
    bool blink_ = false;
    // Has to match the initial fg_, bg_ and blink_, since it is rebuilt only when an SGR sequence
    // arrives.
    std::string sgr_ = "\x1b[0;37;40m";
    bool cursorVisible_ = true;
};

// No cell equals the blank start of a MiniTerminal, so a first frame that skips a cell is noticed.
ScreenBuffer desktop(int width = 94, int height = 28) {
    ScreenBuffer s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.at(x, y) = Cell{0xB0, 0x71};  // ░ grey on blue
    return s;
}

TEST(TerminalOutput, FullRedrawThenOnlyChanges) {
    ScreenBuffer screen = desktop();
    TerminalOutput output;
    MiniTerminal term(94, 28);
    std::string first;
    output.render(screen, first);
    term.feed(first);
    term.expectShows(screen);
    EXPECT_GE(first.size(), 94u * 28u * 3u);  // every cell's three-byte glyph

    std::string same;
    output.render(screen, same);
    EXPECT_EQ(same, "");  // nothing changed, nothing written

    screen.at(40, 11) = Cell{'X', 0x71};
    std::string one;
    output.render(screen, one);
    // Cell 40,11 counted from 0 is row 12, column 41 for the terminal.
    EXPECT_EQ(one, "\x1b[12;41HX");  // a move and the character, colours as they were
    term.feed(one);
    term.expectShows(screen);

    output.invalidate();
    std::string again;
    output.render(screen, again);
    // A new blank terminal is needed here: the old one already shows the screen and would hide
    // cells that were not sent again.
    MiniTerminal fresh(94, 28);  // after invalidate() the whole screen comes again
    fresh.feed(again);
    fresh.expectShows(screen);
}

TEST(TerminalOutput, GlyphsOfFramesAndControlPositions) {
    ScreenBuffer screen(8, 1);
    const std::uint8_t chars[] = {0xDA, 0xC4, 0xBF, 0xC9, 0xCD, 0x10, 0x00, 0x7F};
    // One attribute for the whole row keeps colour sequences out from between the glyphs, so they
    // can be searched for as one string.
    for (int x = 0; x < 8; ++x) screen.at(x, 0) = Cell{chars[x], 0x07};
    TerminalOutput output;
    std::string out;
    output.render(screen, out);
    EXPECT_NE(out.find("┌─┐╔═► ⌂"), std::string::npos) << out;
}

TEST(TerminalOutput, DosColoursOnAnsiColours) {
    EXPECT_EQ(TerminalOutput::sgrFor(0x07), "\x1b[0;37;40m");
    EXPECT_EQ(TerminalOutput::sgrFor(0x1F), "\x1b[0;97;44m");  // white on blue
    EXPECT_EQ(TerminalOutput::sgrFor(0x4E), "\x1b[0;93;41m");  // yellow on red
    // xterm's cyan is too light for the cyan window's yellow and white: the window is blue.
    EXPECT_EQ(TerminalOutput::sgrFor(0x30), "\x1b[0;32;44m");   // black on cyan
    EXPECT_EQ(TerminalOutput::sgrFor(0x62), "\x1b[0;30;43m");   // green on brown
    EXPECT_EQ(TerminalOutput::sgrFor(0xF0), "\x1b[0;30;107m");  // blink bit: bright background
    EXPECT_EQ(TerminalOutput::sgrFor(0xF0, false), "\x1b[0;5;30;47m");
}

TEST(TerminalOutput, ColourChangesSendOnlyWhatDiffers) {
    ScreenBuffer screen(4, 1);
    screen.at(0, 0) = Cell{'a', 0x1F};
    screen.at(1, 0) = Cell{'b', 0x1E};  // foreground only
    screen.at(2, 0) = Cell{'c', 0x7E};  // background, and the foreground that reads on it
    screen.at(3, 0) = Cell{'d', 0x07};  // both
    TerminalOutput output;
    std::string out;
    output.render(screen, out);
    // (The cursor's state is not known before the first frame: it is hidden first.)
    EXPECT_EQ(out, "\x1b[?25l\x1b[H\x1b[0;97;44ma\x1b[93mb\x1b[91;47mc\x1b[37;40md");
}

TEST(TerminalOutput, DosColoursAsVgaValuesWhereTheTerminalHasMore) {
    // White on grey, the dialog titles: the fixed 256-colour indexes or exact RGB, never
    // the themed 16 colours.
    const TerminalOutputOptions indexed{.colours = ColourDepth::Indexed256};
    const TerminalOutputOptions rgb{.colours = ColourDepth::TrueColour};
    EXPECT_EQ(TerminalOutput::sgrFor(0x7F, indexed), "\x1b[0;38;5;231;48;5;248m");
    EXPECT_EQ(TerminalOutput::sgrFor(0x7F, rgb), "\x1b[0;38;2;255;255;255;48;2;170;170;170m");
    EXPECT_EQ(TerminalOutput::sgrFor(0x6E, rgb), "\x1b[0;38;2;255;255;85;48;2;170;85;0m");  // yellow on brown
    // Without bright backgrounds the blink bit stays blink.
    EXPECT_EQ(TerminalOutput::sgrFor(
                  0xF0, TerminalOutputOptions{.brightBackground = false, .colours = ColourDepth::Indexed256}),
              "\x1b[0;5;38;5;16;48;5;248m");
    // The nearest fixed colour of each VGA colour, in DOS order.
    EXPECT_EQ(kVga256,
              (std::array<std::uint8_t, 16>{16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231}));

    ScreenBuffer screen(3, 1);
    screen.at(0, 0) = Cell{'a', 0x1F};
    screen.at(1, 0) = Cell{'b', 0x1E};  // foreground only
    screen.at(2, 0) = Cell{'c', 0x7E};  // background, and the foreground that reads on it
    TerminalOutput output(indexed);
    std::string out;
    output.render(screen, out);
    EXPECT_EQ(out, "\x1b[?25l\x1b[H\x1b[0;38;5;231;48;5;19ma\x1b[38;5;227mb\x1b[48;5;248mc");
}

TEST(TerminalColours, DepthFromTheEnvironment) {
    struct Case {
        const char* term;
        const char* colorTerm;
        const char* forced;
        ColourDepth expected;
        const char* xtermVersion = "";
    };
    for (const Case& c : {Case{"xterm-256color", "", "", ColourDepth::Indexed256},
                          Case{"tmux-256color", "", "", ColourDepth::Indexed256},
                          Case{"xterm", "", "", ColourDepth::Ansi16},
                          Case{"linux", "", "", ColourDepth::Ansi16},
                          Case{"xterm", "truecolor", "", ColourDepth::TrueColour},
                          Case{"xterm-256color", "24bit", "", ColourDepth::TrueColour},
                          Case{"xterm-256color", "truecolor", "16", ColourDepth::Ansi16},
                          Case{"xterm", "", "256", ColourDepth::Indexed256},
                          Case{"xterm", "", "truecolor", ColourDepth::TrueColour},
                          // xterm itself under its own TERM=xterm: 256 colours.
                          Case{"xterm", "", "", ColourDepth::Indexed256, "379"},
                          Case{"xterm", "", "16", ColourDepth::Ansi16, "379"},
                          Case{"xterm", "truecolor", "", ColourDepth::TrueColour, "379"},
                          // tmux inside xterm: the inherited XTERM_VERSION says nothing.
                          Case{"screen", "", "", ColourDepth::Ansi16, "379"}}) {
        EXPECT_EQ(colourDepthFor(c.term, c.colorTerm, c.forced, c.xtermVersion), c.expected)
            << c.term << " " << c.colorTerm << " " << c.forced << " " << c.xtermVersion;
    }
}

TEST(TerminalOutput, CursorShownWhereTheBufferWantsIt) {
    ScreenBuffer screen(10, 3);
    screen.cursor = Point{4, 2};
    screen.cursorVisible = true;
    TerminalOutput output;
    MiniTerminal term(10, 3);
    std::string out;
    output.render(screen, out);
    term.feed(out);
    EXPECT_TRUE(term.cursorVisible());
    EXPECT_EQ(term.cursorX(), 4);
    EXPECT_EQ(term.cursorY(), 2);
    // MiniTerminal ignores the cursor shape, so it is checked in the bytes.
    EXPECT_NE(out.find("\x1b[3 q"), std::string::npos);  // underline cursor

    screen.cursorBlock = true;
    std::string shape;
    output.render(screen, shape);
    EXPECT_EQ(shape, "\x1b[1 q");  // only the shape changed

    screen.cursorVisible = false;
    std::string hide;
    output.render(screen, hide);
    EXPECT_EQ(hide, "\x1b[?25l");
}

TEST(TerminalOutput, RandomChangesAlwaysReproduceTheBuffer) {
    // Many frames of scattered changes (short gaps, line ends, colour runs): the bytes
    // must bring the terminal to exactly the buffer every time.
    for (bool bright : {true, false}) {
        SCOPED_TRACE(bright);
        // The fixed seed makes a failing frame repeatable and gives both passes the same changes.
        std::mt19937 random(42);
        ScreenBuffer screen = desktop(30, 8);
        TerminalOutput output(TerminalOutputOptions{.brightBackground = bright});
        MiniTerminal term(30, 8);
        for (int frame = 0; frame < 200; ++frame) {
            // 0 to 11 runs per frame, so frames without any cell change occur too.
            const int changes = static_cast<int>(random() % 12);
            for (int k = 0; k < changes; ++k) {
                const int x = static_cast<int>(random() % 30);
                const int y = static_cast<int>(random() % 8);
                const int run = 1 + static_cast<int>(random() % 5);
                const auto ch = static_cast<std::uint8_t>(random() % 256);
                // About three in four runs keep the desktop's colours, which mixes changes of
                // character alone with changes of colour.
                const auto attr = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 256 : 0x71);
                // Runs are cut at the right edge: x 28 with a run of 5 changes columns 28 and 29.
                for (int i = x; i < std::min(30, x + run); ++i) screen.at(i, y) = Cell{ch, attr};
            }
            screen.cursorVisible = random() % 2 == 0;
            screen.cursor = Point{static_cast<int>(random() % 30), static_cast<int>(random() % 8)};
            std::string out;
            output.render(screen, out);
            term.feed(out);
            // Without the wrapper a mismatch would end only expectShows, and the loop would go on
            // through the remaining frames.
            ASSERT_NO_FATAL_FAILURE(term.expectShows(screen, bright)) << "frame " << frame;
            // A hidden cursor may be left wherever drawing ended, so its position counts only
            // while it is visible.
            if (screen.cursorVisible) {
                ASSERT_EQ(term.cursorX(), screen.cursor.x);
                ASSERT_EQ(term.cursorY(), screen.cursor.y);
            }
            ASSERT_EQ(term.cursorVisible(), screen.cursorVisible);
        }
    }
}

}  // namespace
}  // namespace snibox::ui
