#pragma once
// The backend for tests: input comes from the test, time from a virtual clock, and the
// screen is kept as the terminal would show it. The program runs on a thread of its own
// (see HeadlessSession); whenever it waits for input, poll() hands control back to the
// test, so that a modal dialog deep inside a command can be looked at and answered.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>

#include "ui/backend.h"

namespace snibox::ui {

// Thrown by poll() in the program thread when the session ends, to unwind the program.
struct HeadlessStop {};
// Thrown by poll() when the program waits for input that a test without a session thread
// never gives.
struct HeadlessInputExhausted {};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(int width = 94, int height = 28);

    int width() const override;
    int height() const override;
    void present(const ScreenBuffer& screen) override;
    std::optional<InputEvent> poll(int timeoutMs) override;
    void bell() override;
    void suspend() override;
    void resume() override;
    Clock& clock() override { return clock_; }
    VirtualClock& virtualClock() { return clock_; }
    // The terminal clipboard a test may switch on; what was handed to it last.
    bool copyToTerminalClipboard(std::string_view utf8) override;
    bool hasTerminalClipboard() const override { return terminalClipboardOn_; }
    void setTerminalClipboard(bool on) { terminalClipboardOn_ = on; }
    std::string terminalClipboard() const;

    // --- for the test side (HeadlessSession wraps these)
    void push(const InputEvent& event);
    // Several events that arrive together: the program sees them all at its next look.
    void push(std::initializer_list<InputEvent> events);
    // Changes the terminal size and delivers the Resize event.
    void resizeTerminal(int width, int height);
    // What was shown last (a copy, taken under the lock).
    ScreenBuffer shown() const;
    int bells() const;
    int presents() const;
    int suspends() const;

    // The hand-over between the test thread and the program thread.
    void attachDriver(bool attached);
    // Wakes the waiting program after the clock moved (or to let it repaint).
    void wake();
    void requestStop();
    // Waits until the program waits for input again (after generation) or finished.
    void waitUntilIdle(std::uint64_t afterGeneration);
    std::uint64_t idleGeneration() const;
    void markStarted();
    void markFinished();
    bool finished() const;

private:
    bool terminalClipboardOn_ = false;
    std::string terminalClipboard_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    VirtualClock clock_;
    int width_;
    int height_;
    std::deque<InputEvent> input_;
    ScreenBuffer shown_;
    int bells_ = 0;
    int presents_ = 0;
    int suspends_ = 0;
    bool driver_ = false;
    bool woken_ = false;
    bool stop_ = false;
    bool finished_ = false;
    std::uint64_t idleGeneration_ = 0;
};

}  // namespace snibox::ui
