#pragma once
// What the terminal backend writes to show a screen buffer: only the cells that changed
// since the last frame, with the fewest cursor moves and colour changes it can manage.
// Code page 437 goes out as Unicode glyphs (UTF-8); DOS colours as the 16 ANSI colours or,
// where the terminal has more, as their VGA values (terminal_colours.h).
// The bytes are appended to a string, so tests and the benchmark see exactly what a
// terminal would get.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/screen_buffer.h"
#include "ui/terminal/terminal_colours.h"

namespace snibox::ui {

// Where the backend's bytes go: the terminal, or a string in tests and the benchmark.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

class StringSink : public OutputSink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// Writes everything to a file descriptor (retrying after interruptions and short writes).
class FdSink : public OutputSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override;

private:
    int fd_;
};

struct TerminalOutputOptions {
    // Bright backgrounds (the blink bit of a DOS attribute) as SGR 100-107. Without them
    // (the Linux console) the blink attribute SGR 5 is sent, which that console shows as
    // a bright background.
    bool brightBackground = true;
    ColourDepth colours = ColourDepth::Ansi16;
};

class TerminalOutput {
public:
    explicit TerminalOutput(TerminalOutputOptions options = {});

    // Appends what brings the terminal from the last frame to this one.
    void render(const ScreenBuffer& screen, std::string& out);
    // Forgets what the terminal shows: the next render draws every cell (after a resize,
    // a return from the shell, a continue after a stop).
    void invalidate();

    // The SGR sequence (ESC [ … m) for a DOS attribute, with every part given.
    static std::string sgrFor(std::uint8_t attr, TerminalOutputOptions options);
    static std::string sgrFor(std::uint8_t attr, bool brightBackground = true) {
        return sgrFor(attr, TerminalOutputOptions{.brightBackground = brightBackground});
    }

private:
    void moveTo(int x, int y, const ScreenBuffer& screen, std::string& out);
    void setAttr(std::uint8_t attr, std::string& out);

    TerminalOutputOptions options_;
    ScreenBuffer shown_;  // what the terminal shows now
    bool valid_ = false;
    // The terminal's cursor and colours as far as known (-1: not known).
    int cursorX_ = -1;
    int cursorY_ = -1;
    int attr_ = -1;
    int cursorVisible_ = -1;
    int cursorBlock_ = -1;
};

}  // namespace snibox::ui
