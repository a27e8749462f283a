#include "ui/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace snibox::ui {
namespace {

// A pseudo terminal: the backend gets the slave side, the test plays the terminal on
// the master side.
class Pty {
public:
    Pty(int width, int height) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ < 0) std::abort();
        resize(width, height);
    }
    ~Pty() {
        ::close(slave_);
        ::close(master_);
    }
    int slave() const { return slave_; }
    void resize(int width, int height) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(width);
        ws.ws_row = static_cast<unsigned short>(height);
        ioctl(master_, TIOCSWINSZ, &ws);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Everything the program wrote until nothing more comes for a while.
    std::string output(int quietMs = 50) {
        std::string out;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) break;
            char buffer[8192];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    // Reads until `marker` has come (or the time is up).
    std::string outputUntil(std::string_view marker, int timeoutMs = 3000) {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.find(marker) == std::string::npos && std::chrono::steady_clock::now() < end) out += output(20);
        return out;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

TerminalBackendOptions optionsFor(const Pty& pty, bool signals = false) {
    TerminalBackendOptions o;
    o.inputFd = o.outputFd = pty.slave();
    o.term = "xterm";
    o.colours = ColourDepth::Ansi16;
    o.handleSignals = signals;
    return o;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

TEST(TerminalBackend, SetsUpAndRestoresTheTerminal) {
    Pty pty(120, 40);
    termios before{};
    tcgetattr(pty.slave(), &before);
    {
        TerminalBackend backend(optionsFor(pty));
        const std::string setup = pty.output();
        EXPECT_TRUE(contains(setup, terminalEnterSequence()));
        EXPECT_FALSE(contains(setup, "\x1b[8;"));  // large enough: no resize request
        EXPECT_EQ(backend.width(), 120);
        EXPECT_EQ(backend.height(), 40);
        termios raw{};
        tcgetattr(pty.slave(), &raw);
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(backend.restoreSequence(), terminalLeaveSequence());
    }
    EXPECT_TRUE(contains(pty.output(), terminalLeaveSequence()));
    termios after{};
    tcgetattr(pty.slave(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(TerminalModes, KeypadAndMetaModesAreSavedSetAndRestored) {
    // xterm's NumLock mode 1035 and Meta mode 1036 are saved before they are set and put
    // back as they were at the end; the application keypad goes back to numeric.
    // The cursor is white while Snibox runs (black vanishes on blue) and the terminal's
    // own colour again afterwards.
    EXPECT_NE(terminalEnterSequence().find("\x1b]12;#ffffff\x07"), std::string::npos);
    EXPECT_NE(terminalLeaveSequence().find("\x1b]112\x07"), std::string::npos);
    const std::string enter = terminalEnterSequence();
    const std::string leave = terminalLeaveSequence();
    const auto at = [](const std::string& s, std::string_view part) { return s.find(part); };
    ASSERT_NE(at(enter, "\x1b[?1035;1036s"), std::string::npos);
    EXPECT_LT(at(enter, "\x1b[?1035;1036s"), at(enter, "\x1b[?1035l"));
    EXPECT_LT(at(enter, "\x1b[?1035;1036s"), at(enter, "\x1b[?1036h"));
    EXPECT_NE(at(enter, "\x1b="), std::string::npos);
    EXPECT_NE(at(leave, "\x1b[?1035;1036r"), std::string::npos);
    EXPECT_NE(at(leave, "\x1b>"), std::string::npos);
}

TEST(TerminalBackend, SmallTerminalIsAskedToGrowAndBackAtExit) {
    Pty pty(80, 24);
    {
        TerminalBackend backend(optionsFor(pty));
        EXPECT_TRUE(contains(pty.output(), "\x1b[8;28;94t"));
        EXPECT_EQ(backend.width(), 80);  // lays out on the real size until it changes
        EXPECT_TRUE(contains(backend.restoreSequence(), "\x1b[8;24;80t"));
        pty.resize(94, 28);  // the terminal did as asked
    }
    EXPECT_TRUE(contains(pty.output(), "\x1b[8;24;80t"));

    Pty wide(140, 20);  // only the height is short: the width stays
    TerminalBackend backend(optionsFor(wide));
    EXPECT_TRUE(contains(wide.output(), "\x1b[8;28;140t"));
}

TEST(TerminalBackend, DecodesTypedKeysAndLoneEsc) {
    Pty pty(94, 28);
    TerminalBackend backend(optionsFor(pty));
    pty.output();
    pty.type("\x1b[15;5~\x1bOk");
    auto e = backend.poll(1000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key.code, kb::ctrlFunctionKey(5));
    e = backend.poll(1000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key.code, kb::kGreyPlus);

    pty.type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    e = backend.poll(1000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key.code, kb::kEsc);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    EXPECT_FALSE(backend.poll(0).has_value());
    EXPECT_FALSE(backend.poll(30).has_value());
}

TEST(TerminalBackend, PresentWritesGlyphsAndOnlyChanges) {
    Pty pty(20, 5);
    TerminalBackendOptions o = optionsFor(pty);
    o.requestSize = false;
    StringSink frames;
    o.frameSink = &frames;
    TerminalBackend backend(o);
    ScreenBuffer screen(20, 5);
    screen.at(0, 0) = Cell{0xC9, 0x1F};
    screen.at(1, 0) = Cell{0x10, 0x1F};
    backend.present(screen);
    EXPECT_TRUE(contains(frames.text, "╔►"));
    frames.text.clear();
    backend.present(screen);
    EXPECT_EQ(frames.text, "");
    backend.bell();
    EXPECT_TRUE(contains(pty.output(), "\a"));
}

TEST(TerminalBackend, ResizeSignalGivesResizeEventAndFullRedraw) {
    Pty pty(94, 28);
    TerminalBackend backend(optionsFor(pty, true));
    pty.output();
    ScreenBuffer screen(94, 28);
    backend.present(screen);
    pty.output();
    pty.resize(100, 30);
    raise(SIGWINCH);  // the pty is not our controlling terminal: send the signal ourselves
    auto e = backend.poll(1000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, InputEvent::Kind::Resize);
    EXPECT_EQ(e->width, 100);
    EXPECT_EQ(e->height, 30);
    EXPECT_EQ(backend.width(), 100);
    ScreenBuffer bigger(100, 30);
    backend.present(bigger);
    EXPECT_GE(pty.output().size(), 100u * 30u);
}

TEST(TerminalBackend, SuspendAndResumeForTheShell) {
    Pty pty(94, 28);
    TerminalBackend backend(optionsFor(pty));
    pty.output();
    backend.suspend();
    EXPECT_TRUE(contains(pty.output(), terminalLeaveSequence()));
    termios cooked{};
    tcgetattr(pty.slave(), &cooked);
    EXPECT_NE(cooked.c_lflag & ICANON, 0u);
    backend.resume();
    EXPECT_TRUE(contains(pty.output(), terminalEnterSequence()));
    auto e = backend.poll(100);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, InputEvent::Kind::Resize);  // the application redraws everything
}

// A child process owns the terminal and gets a signal; the parent plays the terminal.
class TerminalSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminalSignalTest, RestoresTheTerminalAndDiesByTheSignal) {
    const int sig = GetParam();
    Pty pty(94, 28);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TerminalBackend backend(optionsFor(pty, true));
        raise(sig);
        _exit(0);  // not reached
    }
    const std::string out = pty.outputUntil(terminalLeaveSequence());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(contains(out, terminalEnterSequence()));
    EXPECT_TRUE(contains(out, terminalLeaveSequence()));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    termios after{};
    tcgetattr(pty.slave(), &after);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
}

INSTANTIATE_TEST_SUITE_P(EndingAndFatal, TerminalSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE));

// With an orderly end, the ending signals (kill -INT and -QUIT too: in raw mode Ctrl+C is
// a key) become one Terminate event for the program, which then saves what it holds.
class OrderlyEndTest : public ::testing::TestWithParam<int> {};

TEST_P(OrderlyEndTest, TheSignalBecomesATerminateEvent) {
    const int sig = GetParam();
    Pty pty(94, 28);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TerminalBackendOptions options = optionsFor(pty, true);
        options.gracefulTermination = true;
        TerminalBackend backend(options);
        raise(sig);
        auto e = backend.poll(2000);
        _exit(e && e->kind == InputEvent::Kind::Terminate ? 0 : 1);
    }
    pty.outputUntil(terminalEnterSequence());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, OrderlyEndTest, ::testing::Values(SIGINT, SIGQUIT, SIGTERM, SIGHUP));

// A terminal that closes while the end after a SIGTERM is under way sends SIGHUP: the end
// goes on (it used to die by the hang-up, and the edit being saved was lost). A second
// interrupt still ends at once.
TEST(TerminalBackend, AHangUpDuringTheOrderlyEndDoesNotCutItShort) {
    for (const int second : {SIGHUP, SIGTERM, SIGINT}) {
        Pty pty(94, 28);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TerminalBackendOptions options = optionsFor(pty, true);
            options.gracefulTermination = true;
            TerminalBackend backend(options);
            raise(SIGTERM);
            raise(second);
            auto e = backend.poll(2000);
            _exit(e && e->kind == InputEvent::Kind::Terminate ? 0 : 1);
        }
        pty.outputUntil(terminalEnterSequence());
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (second == SIGINT) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "second signal " << second;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << "second signal " << second << " ended it";
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

TEST(TerminalBackend, StopAndContinueLeaveAndReenterTheModes) {
    Pty pty(94, 28);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A group of its own, whose parent (this test) is in another group of the same
        // session: the kernel discards stop signals to an orphaned group, as the test's
        // own group may be when it runs detached from any terminal.
        setpgid(0, 0);
        TerminalBackend backend(optionsFor(pty, true));
        raise(SIGTSTP);
        // Continued: the backend sets the modes up again and asks for a full redraw.
        auto e = backend.poll(2000);
        _exit(e && e->kind == InputEvent::Kind::Resize ? 0 : 1);
    }
    std::string out = pty.outputUntil(terminalLeaveSequence());
    EXPECT_TRUE(contains(out, terminalLeaveSequence()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    kill(child, SIGCONT);
    out = pty.outputUntil(terminalEnterSequence());
    EXPECT_TRUE(contains(out, terminalEnterSequence()));
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TerminalBackend, RefusesWhatIsNoTerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    TerminalBackendOptions o;
    o.inputFd = fds[0];
    o.outputFd = fds[1];
    EXPECT_THROW(TerminalBackend{o}, std::runtime_error);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
}  // namespace snibox::ui
