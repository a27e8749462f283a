#pragma once
// The backend for a real terminal: raw mode and the program's terminal modes, frames
// written as the changed cells only, input through our own parser, the screen-size rule,
// and the terminal restored at exit, on signals and around stops and the DOS shell.
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "ui/backend.h"
#include "ui/terminal/input_parser.h"
#include "ui/terminal/terminal_colours.h"
#include "ui/terminal/terminal_modes.h"
#include "ui/terminal/terminal_output.h"
#include "ui/terminal/terminal_signals.h"

namespace snibox::ui {

struct TerminalBackendOptions {
    int inputFd = 0;
    int outputFd = 1;
    // The terminal type; "linux" has no bright backgrounds.
    std::string term = std::getenv("TERM") ? std::getenv("TERM") : "";
    // The 16 ANSI colours, or the VGA values where the terminal has 256 or true colour
    // (the environment decides; SNIBOX_COLORS=16 forces the 16).
    ColourDepth colours = colourDepthFromEnvironment();
    // Ask a terminal smaller than 94 x 28 to grow, and for the old size back at exit.
    bool requestSize = true;
    // Install the signal handlers (one backend at a time may).
    bool handleSignals = true;
    int escapeWindowMs = 40;
    // SIGTERM, SIGHUP, SIGINT, SIGQUIT and a terminal that is gone end the program in
    // order: poll() delivers a Terminate event (a second signal still ends it at once).
    bool gracefulTermination = false;
    // Where frames go; null: the output descriptor. The setup and restore bytes always go
    // to the descriptor, since a signal handler must be able to write them.
    OutputSink* frameSink = nullptr;
};

class TerminalBackend : public Backend {
public:
    // Throws std::runtime_error when the input is not a terminal.
    explicit TerminalBackend(TerminalBackendOptions options = {});
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    int width() const override { return size_.width; }
    int height() const override { return size_.height; }
    void present(const ScreenBuffer& screen) override;
    std::optional<InputEvent> poll(int timeoutMs) override;
    void bell() override;
    // OSC 52 to the clipboard selection "c"; terminals that do not know it ignore it.
    bool copyToTerminalClipboard(std::string_view utf8) override;
    bool hasTerminalClipboard() const override { return true; }
    void suspend() override;
    void resume() override;
    Clock& clock() override { return clock_; }

    // The bytes a signal handler writes to leave the program's modes.
    std::string_view restoreSequence() const {
        return std::string_view(restore_.restore.data(), restore_.restoreLength);
    }

private:
    void enterModes();
    void leaveModes(bool withSize);
    TerminalSize querySize() const;
    void handleWake();
    void queueResize();
    void queueTerminate();
    void writeControl(std::string_view bytes);

    TerminalBackendOptions options_;
    RealClock clock_;
    termios original_;  // the settings before the program started
    termios raw_;
    TerminalRestoreState restore_;
    int wakePipe_[2] = {-1, -1};
    std::unique_ptr<TerminalSignals> signals_;
    InputParser parser_;
    TerminalOutput output_;
    FdSink fdSink_;
    TerminalSize size_;
    std::optional<TerminalSize> sizeBefore_;  // when we asked the terminal to grow
    std::optional<TerminalSize> sizeAsked_;
    std::deque<InputEvent> events_;  // resizes, before the parser's events
    bool suspended_ = false;
    bool hungUp_ = false;
    bool terminateQueued_ = false;
};

}  // namespace snibox::ui
