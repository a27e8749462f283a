/*
 * Runs a real terminal as the program's screen and keyboard. Construction saves the terminal's
 * settings, opens a self-pipe, readies the restore bytes and only then enters the program's modes.
 * poll() then waits on that pipe and the terminal together: wake bytes become resize or terminate
 * events in events_, while typed bytes go through parser_, whose events come out after those in
 * events_. Frames go the other way, through output_, which must be invalidated whenever the screen
 * was cleared or changed size. While suspended_ is set the terminal belongs to someone else, so
 * nothing is drawn or read until resume().
 */
#include "ui/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/base64.h"

namespace snibox::ui {

namespace {

// Starts from the terminal's own settings so that speed and control characters stay as they were.
// Without ISIG, Ctrl+C arrives as a byte instead of raising SIGINT; without IXON, so do Ctrl+S and
// Ctrl+Q; without ICRNL, Enter stays CR and can be told from Ctrl+J.
termios rawSettings(const termios& original) {
    termios t = original;
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    // With output processing on, a line feed could be sent as CR LF and move the cursor
    // unexpectedly.
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // Reads return what is there without waiting; poll() does the waiting.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return t;
}

void setCloseOnExec(int fd) { ::fcntl(fd, F_SETFD, FD_CLOEXEC); }

// Throws from the constructor's initialiser list, before the pipe, the handlers or any mode change
// exist, so there is nothing to undo.
termios terminalSettings(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) throw std::runtime_error("the input is not a terminal");
    return t;
}

}  // namespace

// Members are initialised in the order the class declares them: original_ must stay declared
// before raw_ and parser_, which both read it.
TerminalBackend::TerminalBackend(TerminalBackendOptions options)
    : options_(std::move(options)),
      original_(terminalSettings(options_.inputFd)),
      raw_(rawSettings(original_)),
      parser_(InputParserOptions{.escapeWindowMs = options_.escapeWindowMs, .eraseCharacter = original_.c_cc[VERASE]}),
      output_(TerminalOutputOptions{.brightBackground = options_.term != "linux", .colours = options_.colours}),
      fdSink_(options_.outputFd) {
    restore_.ttyFd = options_.outputFd;
    restore_.haveTermios = true;
    restore_.original = original_;

    // The self-pipe: both ends non-blocking, so a handler never waits on it and a burst
    // of resizes cannot fill it up to a stall.
    if (::pipe(wakePipe_) != 0) throw std::runtime_error(std::strerror(errno));
    for (int fd : wakePipe_) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        // Without this, a program started by exec would inherit both ends of the pipe.
        setCloseOnExec(fd);
    }
    restore_.wakeFd = wakePipe_[1];
    restore_.graceful = options_.gracefulTermination ? 1 : 0;

    // On an 80 x 30 terminal sizeAsked_ becomes 94 x 30 and sizeBefore_ 80 x 30. Both stay empty
    // when no request is made, and then no size is put back later.
    size_ = querySize();
    if (options_.requestSize) {
        sizeAsked_ = sizeToRequest(size_);
        if (sizeAsked_) sizeBefore_ = size_;
    }
    // The restore bytes are ready before any handler can need them.
    const std::string sizeBack =
        sizeBefore_ ? terminalResizeSequence(sizeBefore_->width, sizeBefore_->height) : std::string();
    restore_.setRestoreBytes(terminalLeaveSequence(), sizeBack);
    if (options_.handleSignals) signals_ = std::make_unique<TerminalSignals>(restore_);

    // size_ keeps the old size here, since the terminal may ignore the request; it changes only
    // when a wake byte or resume() has it queried again.
    if (sizeAsked_) writeControl(terminalResizeSequence(sizeAsked_->width, sizeAsked_->height));
    enterModes();
}

TerminalBackend::~TerminalBackend() {
    if (!suspended_) {
        // Ask for the old size back only when the terminal still has the size we asked
        // for; a size the user chose since stays.
        const bool sizeBack = sizeBefore_ && sizeAsked_ && querySize() == *sizeAsked_;
        leaveModes(sizeBack);
    }
    // The signal object goes before the pipe is closed, because the restore state it was built
    // with holds the pipe's write end.
    signals_.reset();
    for (int fd : wakePipe_)
        if (fd >= 0) ::close(fd);
}

void TerminalBackend::writeControl(std::string_view bytes) { fdSink_.write(bytes); }

// The enter sequence clears the screen, so what output_ remembers of it no longer holds and the
// next frame must be drawn in full.
void TerminalBackend::enterModes() {
    tcsetattr(options_.inputFd, TCSADRAIN, &raw_);
    writeControl(terminalEnterSequence());
    output_.invalidate();
}

void TerminalBackend::leaveModes(bool withSize) {
    std::string bytes = terminalLeaveSequence();
    if (withSize && sizeBefore_) bytes += terminalResizeSequence(sizeBefore_->width, sizeBefore_->height);
    writeControl(bytes);
    // TCSADRAIN lets the leave bytes go out under the raw settings before the old ones return.
    tcsetattr(options_.inputFd, TCSADRAIN, &original_);
}

// A terminal may report 0 columns or rows when it does not know its size, so zeros count as no
// answer. The fallback is the wanted size itself, for which sizeToRequest() asks nothing.
TerminalSize TerminalBackend::querySize() const {
    winsize ws{};
    if (ioctl(options_.outputFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        return TerminalSize{ws.ws_col, ws.ws_row};
    if (ioctl(options_.inputFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        return TerminalSize{ws.ws_col, ws.ws_row};
    return TerminalSize{kWantedWidth, kWantedHeight};
}

void TerminalBackend::present(const ScreenBuffer& screen) {
    if (suspended_) return;
    std::string frame;
    output_.render(screen, frame);
    if (frame.empty()) return;
    if (options_.frameSink)
        options_.frameSink->write(frame);
    else
        fdSink_.write(frame);
}

// The event carries size_, so callers must update that first.
void TerminalBackend::queueResize() {
    output_.invalidate();
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.width = size_.width;
    e.height = size_.height;
    // One resize is enough however many signals came.
    events_.erase(
        std::remove_if(
            events_.begin(), events_.end(), [](const InputEvent& old) { return old.kind == InputEvent::Kind::Resize; }),
        events_.end());
    events_.push_back(e);
}

// Drains the pipe before acting, so a burst of wake bytes leads to one reaction of each kind.
void TerminalBackend::handleWake() {
    char buffer[64];
    bool resized = false;
    bool continued = false;
    bool terminate = false;
    for (;;) {
        const ssize_t n = ::read(wakePipe_[0], buffer, sizeof buffer);
        // The read end does not block: once the pipe is empty, read() fails and the loop ends.
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == kWakeResize) resized = true;
            if (buffer[i] == kWakeContinue) continued = true;
            if (buffer[i] == kWakeTerminate) terminate = true;
        }
    }
    // Comes before the suspended_ check, so a request to end is queued even while the terminal is
    // handed over.
    if (terminate) queueTerminate();
    // Clearing the flag keeps a later continue from entering the modes a second time. While
    // suspended they stay off, as resume() enters them.
    if (continued && restore_.leftForStop) {
        restore_.leftForStop = 0;
        if (!suspended_) enterModes();
    }
    if (suspended_) return;  // resume() lays out anew
    if (continued || resized) {
        size_ = querySize();
        queueResize();  // a full redraw on the real size
    }
}

// A negative timeoutMs waits without limit, and 0 looks once without waiting. Returns nullopt on
// time-out or when ::poll fails for a reason other than a signal.
std::optional<InputEvent> TerminalBackend::poll(int timeoutMs) {
    const std::int64_t start = clock_.nowMs();
    for (;;) {
        if (!events_.empty()) {
            InputEvent e = std::move(events_.front());
            events_.pop_front();
            return e;
        }
        if (auto e = parser_.next()) return e;

        const std::int64_t now = clock_.nowMs();
        int wait = -1;
        // Counted from start on each turn, so input that yields no event does not prolong the
        // wait. With timeoutMs 100, 30 ms gone and a parser deadline 10 ms away, wait is 70, then
        // 10.
        if (timeoutMs >= 0) wait = static_cast<int>(std::max<std::int64_t>(0, start + timeoutMs - now));
        if (const auto due = parser_.deadline()) {
            const int untilDue = static_cast<int>(std::max<std::int64_t>(0, *due - now));
            wait = wait < 0 ? untilDue : std::min(wait, untilDue);
        }
        // The wake pipe always; the terminal unless it is the shell's or gone.
        pollfd fds[2] = {{wakePipe_[0], POLLIN, 0}, {options_.inputFd, POLLIN, 0}};
        // A terminal that hung up would report POLLHUP at once on every turn and make this loop
        // spin.
        const bool readTerminal = !hungUp_ && !suspended_;
        const int ready = ::poll(fds, readTerminal ? 2 : 1, wait);
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (ready > 0) {
            if (fds[0].revents & POLLIN) handleWake();
            if (readTerminal && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[4096];
                const ssize_t n = ::read(options_.inputFd, buffer, sizeof buffer);
                // With VMIN 0 a read of 0 bytes can just mean that nothing was there, so it counts
                // as a hang-up only together with POLLHUP.
                if (n > 0)
                    parser_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), clock_.nowMs());
                else if ((n == 0 && (fds[1].revents & POLLHUP)) || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                    hungUp_ = true;  // the terminal is gone: wait out the time-outs only
                    if (options_.gracefulTermination) queueTerminate();
                }
            }
        }
        // Runs after feed(), so an ESC whose next byte has just arrived is decoded with it and
        // does not become the Esc key.
        parser_.flush(clock_.nowMs());
        if (!events_.empty() || parser_.hasEvents()) continue;
        if (timeoutMs >= 0 && clock_.nowMs() - start >= timeoutMs) return std::nullopt;
    }
}

void TerminalBackend::bell() { writeControl("\a"); }

// True means only that the sequence was written; no reply is awaited. Base64 keeps control bytes
// in the text from ending the sequence early.
bool TerminalBackend::copyToTerminalClipboard(std::string_view utf8) {
    writeControl("\x1b]52;c;" + base64(utf8) + "\x07");
    return true;
}

// A signal and a hang-up can both ask for the end; the flag is never reset, so one event is
// delivered at most.
void TerminalBackend::queueTerminate() {
    if (terminateQueued_) return;
    terminateQueued_ = true;
    InputEvent e;
    e.kind = InputEvent::Kind::Terminate;
    events_.push_back(e);
}

// Leaves the size alone, so a terminal that grew stays that way for the shell.
void TerminalBackend::suspend() {
    if (suspended_) return;
    leaveModes(false);
    restore_.handedOver = 1;
    suspended_ = true;
}

void TerminalBackend::resume() {
    if (!suspended_) return;
    suspended_ = false;
    restore_.handedOver = 0;
    tcflush(options_.inputFd, TCIFLUSH);  // what was typed for the shell is not ours
    enterModes();
    // handleWake() drops resizes while suspended, so the size is read afresh here.
    size_ = querySize();
    queueResize();
}

}  // namespace snibox::ui
