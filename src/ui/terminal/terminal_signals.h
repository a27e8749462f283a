#pragma once
// Keeps the terminal usable whatever ends or stops the program. The handlers only do
// what is async-signal-safe: they write restore bytes prepared in advance, put the saved
// terminal settings back, and wake the input loop through a pipe (resize, continue).
#include <signal.h>
#include <termios.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace snibox::ui {

// Everything a handler needs, prepared before the handlers are installed.
struct TerminalRestoreState {
    int ttyFd = -1;
    bool haveTermios = false;
    termios original{};               // the settings before the program started
    std::array<char, 512> restore{};  // the bytes that leave the program's modes
    std::size_t restoreLength = 0;
    // How much of it a stop writes: the modes only, not the request for the old size,
    // since the program comes back on the same terminal.
    std::size_t stopLength = 0;
    int wakeFd = -1;  // write end of the self-pipe
    // The terminal is handed to the shell: nothing to restore, Ctrl+C belongs to the child.
    volatile sig_atomic_t handedOver = 0;
    // A stop (SIGTSTP) left the program's modes; the input loop sets them up again.
    volatile sig_atomic_t leftForStop = 0;
    // SIGTERM, SIGHUP, SIGINT and SIGQUIT ask the program to end in order (it saves what
    // it holds) instead of ending it at once; a second one ends it at once.
    volatile sig_atomic_t graceful = 0;
    volatile sig_atomic_t terminating = 0;

    void setRestoreBytes(std::string_view modes, std::string_view size);
};

// What the self-pipe carries.
inline constexpr char kWakeResize = 'W';
inline constexpr char kWakeContinue = 'C';
inline constexpr char kWakeTerminate = 'T';

// Installs the handlers for one terminal backend while it lives, and puts the previous
// handlers back afterwards. Only one can be active at a time.
class TerminalSignals {
public:
    explicit TerminalSignals(TerminalRestoreState& state);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // What the handlers do first on SIGINT, SIGTERM and fatal signals; for tests.
    static void restoreTerminal(const TerminalRestoreState& state);

private:
    TerminalRestoreState& state_;
    std::array<struct sigaction, 16> previous_{};
};

}  // namespace snibox::ui
