#include "ui/terminal/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace snibox::ui {

namespace {

// The one mutable static of the terminal layer: a signal handler has no other way to
// find the restore bytes and settings of the backend that owns the terminal. It points
// into that backend while it lives and is cleared before the backend goes away.
std::atomic<TerminalRestoreState*> gActiveState{nullptr};
static_assert(std::atomic<TerminalRestoreState*>::is_always_lock_free);

// Ending, fatal (restore, then die by the signal), stop and continue, resize.
constexpr int kHandledSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTSTP, SIGCONT, SIGWINCH};
static_assert(std::size(kHandledSignals) <= 16);

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

void wake(const TerminalRestoreState* state, char what) {
    if (state && state->wakeFd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(state->wakeFd, &what, 1);
    }
}

void installHandler(int sig, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = (sig == SIGWINCH || sig == SIGCONT) ? SA_RESTART : 0;
    sigaction(sig, &action, previous);
}

// Ends the process the way the signal would have, once the terminal is restored.
void dieBy(int sig) {
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void onSignal(int sig) {
    const int savedErrno = errno;
    TerminalRestoreState* state = gActiveState.load();
    if (sig == SIGWINCH) {
        wake(state, kWakeResize);
    } else if (sig == SIGCONT) {
        wake(state, kWakeContinue);
    } else if (sig == SIGTSTP) {
        if (state && !state->handedOver) {
            writeAll(state->ttyFd, state->restore.data(), state->stopLength);
            if (state->haveTermios) tcsetattr(state->ttyFd, TCSADRAIN, &state->original);
            state->leftForStop = 1;
        }
        // Stop for real: the default action, with the signal let through.
        signal(SIGTSTP, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTSTP);
        raise(SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        // Continued: be ready for the next stop. SIGCONT has woken the input loop.
        installHandler(SIGTSTP, onSignal, nullptr);
    } else {
        // SIGINT, SIGTERM, SIGHUP, SIGQUIT and the fatal signals.
        const bool interactive = sig == SIGINT || sig == SIGQUIT;
        if (interactive && state && state->handedOver) {
            errno = savedErrno;
            return;  // Ctrl+C in the shell is the shell's
        }
        // In raw mode Ctrl+C and Ctrl+\ are keys: an interrupt or quit comes from kill
        // and, like a termination, must not lose what the program holds.
        if ((interactive || sig == SIGTERM || sig == SIGHUP) && state && state->graceful && !state->terminating) {
            state->terminating = 1;
            wake(state, kWakeTerminate);
            errno = savedErrno;
            return;
        }
        // The orderly end is under way: a hang-up or termination that follows (the terminal
        // closing after a SIGTERM, a shutdown sending both) must not cut the saving short.
        // Only a repeated interrupt or quit, which someone sent on purpose, ends at once.
        if ((sig == SIGTERM || sig == SIGHUP) && state && state->graceful && state->terminating) {
            errno = savedErrno;
            return;
        }
        if (state && !state->handedOver) TerminalSignals::restoreTerminal(*state);
        dieBy(sig);
    }
    errno = savedErrno;
}

}  // namespace

void TerminalRestoreState::setRestoreBytes(std::string_view modes, std::string_view size) {
    const std::string both = std::string(modes) + std::string(size);
    restoreLength = std::min(both.size(), restore.size());
    stopLength = std::min(modes.size(), restoreLength);
    std::copy_n(both.data(), restoreLength, restore.data());
}

void TerminalSignals::restoreTerminal(const TerminalRestoreState& state) {
    if (state.ttyFd < 0) return;
    writeAll(state.ttyFd, state.restore.data(), state.restoreLength);
    if (state.haveTermios) tcsetattr(state.ttyFd, TCSADRAIN, &state.original);
}

TerminalSignals::TerminalSignals(TerminalRestoreState& state) : state_(state) {
    TerminalRestoreState* expected = nullptr;
    if (!gActiveState.compare_exchange_strong(expected, &state_))
        throw std::logic_error("another terminal backend already owns the signals");
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        installHandler(kHandledSignals[i], onSignal, &previous_[i]);
}

TerminalSignals::~TerminalSignals() {
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) sigaction(kHandledSignals[i], &previous_[i], nullptr);
    gActiveState.store(nullptr);
}

}  // namespace snibox::ui
