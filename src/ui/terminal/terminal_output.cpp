/*
 * Turns a character screen into the bytes a terminal needs to show it, and passes such bytes to a
 * file descriptor. render walks the cells row by row, skips those equal to the last frame, and for
 * the others moves the cursor, sets the colours and appends the glyph. Cursor position, colours
 * and cursor state are remembered between calls, so that a step can send just the difference. That
 * memory holds only while the appended bytes reach the terminal in order and nothing else writes
 * there; otherwise invalidate must come before the next render.
 */
#include "ui/terminal/terminal_output.h"

#include <unistd.h>

#include <poll.h>
#include <array>
#include <cerrno>
#include <charconv>

#include "platform/codepage437.h"

namespace snibox::ui {

namespace {

// The UTF-8 glyph of every code page 437 byte, prepared once at compile time; 0x00 is a
// blank.
struct Glyph {
    char bytes[4];
    std::uint8_t length;
};

// Encodes a code point as UTF-8 in one to three bytes, which covers values up to U+FFFF. U+2588
// becomes E2 96 88: the top 4 bits, the middle 6 and the low 6, each behind its marker bits.
constexpr Glyph makeGlyph(char32_t c) {
    Glyph g{};
    if (c < 0x80) {
        g.bytes[0] = static_cast<char>(c);
        g.length = 1;
    } else if (c < 0x800) {
        g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        g.length = 2;
    } else {
        g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        g.length = 3;
    }
    return g;
}

constexpr auto makeGlyphs() {
    std::array<Glyph, 256> glyphs{};
    for (std::size_t i = 0; i < 256; ++i) glyphs[i] = makeGlyph(i == 0 ? U' ' : kCp437ToUnicode[i]);
    return glyphs;
}

constexpr auto kGlyphs = makeGlyphs();

void appendNumber(std::string& out, int n) {
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// The DOS colours of an attribute; without bright backgrounds the blink bit is no colour.
int foregroundOf(std::uint8_t attr) { return attr & 0x0F; }
int backgroundOf(std::uint8_t attr, bool brightBackground) { return (attr >> 4) & (brightBackground ? 0x0F : 0x07); }

// Appends the SGR parameters of the fore- or background of an attribute. With the 16 ANSI
// colours the foreground depends on the background (see ansi16Colours).
void appendColour(std::string& out, std::uint8_t attr, bool background, TerminalOutputOptions options) {
    const int dosColour = background ? backgroundOf(attr, options.brightBackground) : foregroundOf(attr);
    switch (options.colours) {
        case ColourDepth::Ansi16: {
            const AnsiColours ansi = ansi16Colours(foregroundOf(attr), backgroundOf(attr, options.brightBackground));
            const int n = background ? ansi.background : ansi.foreground;
            // Colours 8 to 15 have codes of their own, from 90 or 100 up, so 8 is taken off the
            // base: foreground 12 gives 82 + 12 = 94, background 12 gives 92 + 12 = 104.
            const int base = background ? (n < 8 ? 40 : 100 - 8) : (n < 8 ? 30 : 90 - 8);
            appendNumber(out, base + n);
            return;
        }
        case ColourDepth::Indexed256:
            out += background ? "48;5;" : "38;5;";
            appendNumber(out, kVga256[static_cast<std::size_t>(dosColour)]);
            return;
        case ColourDepth::TrueColour: {
            const Rgb& c = kVgaColours[static_cast<std::size_t>(dosColour)];
            out += background ? "48;2;" : "38;2;";
            appendNumber(out, c.r);
            out.push_back(';');
            appendNumber(out, c.g);
            out.push_back(';');
            appendNumber(out, c.b);
            return;
        }
    }
}

}  // namespace

void FdSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The timeout bounds one wait only. The result of poll is not needed, because the loop
            // tries the write again either way.
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return;  // the terminal is gone; nothing sensible to do with the frame
        }
    }
}

TerminalOutput::TerminalOutput(TerminalOutputOptions options) : options_(options) {}

// The value -1 differs from every real state, so what the next render needs of position, colours
// and cursor state is sent in full and not as a difference.
void TerminalOutput::invalidate() {
    valid_ = false;
    cursorX_ = cursorY_ = -1;
    attr_ = -1;
    cursorVisible_ = -1;
    cursorBlock_ = -1;
}

std::string TerminalOutput::sgrFor(std::uint8_t attr, TerminalOutputOptions options) {
    // The leading 0 resets everything, so the result does not depend on what was set before. For
    // attribute 0x9F the background is 9 with bright backgrounds, otherwise 1 plus the blink code
    // 5.
    std::string out = "\x1b[0;";
    if (!options.brightBackground && (attr & 0x80)) out += "5;";
    appendColour(out, attr, false, options);
    out.push_back(';');
    appendColour(out, attr, true, options);
    out.push_back('m');
    return out;
}

void TerminalOutput::setAttr(std::uint8_t attr, std::string& out) {
    if (attr_ == attr) return;
    if (attr_ < 0) {
        out += sgrFor(attr, options_);
        attr_ = attr;
        return;
    }
    // At least one parameter follows from here: the attributes differ, and the blink, foreground
    // and background tests together cover all eight bits. An ESC [ m without parameters would
    // reset the colours.
    const auto old = static_cast<std::uint8_t>(attr_);
    out += "\x1b[";
    bool first = true;
    auto separate = [&] {
        if (!first) out.push_back(';');
        first = false;
    };
    const bool bright = options_.brightBackground;
    if (!bright && ((old ^ attr) & 0x80)) {
        separate();
        appendNumber(out, (attr & 0x80) ? 5 : 25);
    }
    // With 16 colours the foreground's colour follows the background too.
    const bool backgroundChanged = backgroundOf(old, bright) != backgroundOf(attr, bright);
    if (foregroundOf(old) != foregroundOf(attr) || (backgroundChanged && options_.colours == ColourDepth::Ansi16)) {
        separate();
        appendColour(out, attr, false, options_);
    }
    if (backgroundChanged) {
        separate();
        appendColour(out, attr, true, options_);
    }
    out.push_back('m');
    attr_ = attr;
}

void TerminalOutput::moveTo(int x, int y, const ScreenBuffer& screen, std::string& out) {
    if (cursorY_ == y && cursorX_ == x) return;
    if (cursorY_ == y && cursorX_ >= 0 && x > cursorX_) {
        const int gap = x - cursorX_;
        // A short gap of unchanged plain cells in the current colour: write them again,
        // which is shorter than a cursor move.
        bool rewrite = gap <= 3;
        // A rewritten cell must cost one byte, so only printable ASCII in the attribute now set
        // qualifies. From column 5 to 7 this sends cells 5 and 6 instead of ESC [ 2 C.
        for (int i = cursorX_; rewrite && i < x; ++i) {
            const Cell& c = screen.at(i, y);
            rewrite = c.attr == attr_ && c.ch >= 0x20 && c.ch < 0x7F;
        }
        if (rewrite) {
            for (int i = cursorX_; i < x; ++i) out.push_back(static_cast<char>(screen.at(i, y).ch));
        } else {
            out += "\x1b[";
            if (gap > 1) appendNumber(out, gap);
            out.push_back('C');
        }
    } else if (x == 0 && cursorY_ >= 0 && y == cursorY_ + 1) {
        // An unknown row is -1; without the test cursorY_ >= 0 it would pass for the row above row
        // 0.
        out += "\r\n";  // autowrap is off and this never leaves the bottom line: no scrolling
    } else if (x == 0 && y == cursorY_) {
        out.push_back('\r');
    } else {
        out += "\x1b[";
        if (x == 0 && y == 0) {
            // ESC [ H
        } else {
            // The terminal counts from 1 and takes a missing column as 1: x 4, y 2 gives ESC [ 3;5
            // H, while x 0 leaves the column out.
            appendNumber(out, y + 1);
            if (x > 0) {
                out.push_back(';');
                appendNumber(out, x + 1);
            }
        }
        out.push_back('H');
    }
    cursorX_ = x;
    cursorY_ = y;
}

void TerminalOutput::render(const ScreenBuffer& screen, std::string& out) {
    const bool full = !valid_ || shown_.width() != screen.width() || shown_.height() != screen.height();
    const int width = screen.width();
    const int height = screen.height();
    bool hidCursor = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell& cell = screen.at(x, y);
            if (!full && shown_.at(x, y) == cell) continue;
            if (!hidCursor && cursorVisible_ != 0) {
                out += "\x1b[?25l";  // no cursor flickering over the drawing
                cursorVisible_ = 0;
                hidCursor = true;
            }
            // The move comes before the colour change, since it may rewrite skipped cells and
            // compares them with the attribute still set.
            moveTo(x, y, screen, out);
            setAttr(cell.attr, out);
            const Glyph& g = kGlyphs[cell.ch];
            out.append(g.bytes, g.length);
            // At the right margin (autowrap off) terminals differ in where the cursor
            // stands: only the row is known.
            cursorX_ = x + 1 < width ? x + 1 : -1;
        }
    }
    shown_ = screen;
    valid_ = true;

    if (screen.cursorVisible && screen.contains(screen.cursor.x, screen.cursor.y)) {
        moveTo(screen.cursor.x, screen.cursor.y, screen, out);
        if (cursorBlock_ != static_cast<int>(screen.cursorBlock)) {
            out += screen.cursorBlock ? "\x1b[1 q" : "\x1b[3 q";  // blinking block / underline
            cursorBlock_ = screen.cursorBlock;
        }
        if (cursorVisible_ != 1) {
            out += "\x1b[?25h";
            cursorVisible_ = 1;
        }
    } else if (cursorVisible_ != 0) {
        // Drawing any cell has already hidden the cursor, so this serves a frame in which no cell
        // was drawn.
        out += "\x1b[?25l";
        cursorVisible_ = 0;
    }
}

}  // namespace snibox::ui
