/*
 * Runs a helper between two pipes, with one poll loop that feeds its input, collects its output
 * and looks for its end until the deadline. The loop ends well only when the child is reaped and
 * the output pipe, if there is one, has reached its end. In the parent, -1 marks a pipe end that
 * is closed or was never opened, and both the loop and the cleanup rely on it.
 */
#include "platform/captured_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace snibox {

namespace {

// The monotonic clock keeps a change of the system time from moving the deadline.
std::int64_t nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool programInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets an empty last entry count: for "/bin:" the last round starts at 5, the size, and
    // looks in "." as for any empty entry.
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty()) dir.push_back('.');
        if (::access((dir + "/").append(name).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

CapturedRun runCaptured(const std::vector<std::string>& argv, std::string_view input, bool captureOutput,
                        int timeoutMs) {
    CapturedRun run;
    if (argv.empty()) return run;
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec matters here: a child that kept the write end of its own input would never see
    // that input end. The copies dup2 makes do not carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0) return run;
    if (captureOutput && ::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return run;
    }
    // execvp wants writable, null-terminated strings, so the arguments are copied, and this is
    // done before the fork.
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    pointers.reserve(args.size() + 1);
    for (auto& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(in[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(captureOutput ? out[1] : null, 1);
        ::dup2(null, 2);
        ::signal(SIGPIPE, SIG_DFL);
        ::execvp(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(in[0]);
    // While the parent held this write end, reading the output would never report its end.
    if (captureOutput) ::close(out[1]);
    int toChild = in[1];
    int fromChild = captureOutput ? out[0] : -1;
    if (pid < 0) {
        closeIfOpen(toChild);
        closeIfOpen(fromChild);
        return run;
    }
    run.started = true;
    ::fcntl(toChild, F_SETFL, O_NONBLOCK);
    // With nothing to feed, the child sees the end of its input at once.
    if (input.empty()) closeIfOpen(toChild);

    // A helper that ends before reading everything must not end us with SIGPIPE.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const std::int64_t deadline = nowMs() + timeoutMs;
    std::size_t written = 0;
    int status = 0;
    bool reaped = false;
    for (;;) {
        if (!reaped && ::waitpid(pid, &status, WNOHANG) == pid) reaped = true;
        // Without capture fromChild is -1 from the start, so the child's end alone finishes the
        // loop.
        if (reaped && fromChild < 0) break;
        const std::int64_t left = deadline - nowMs();
        if (left <= 0) break;
        pollfd fds[2];
        nfds_t count = 0;
        if (toChild >= 0) fds[count++] = {toChild, POLLOUT, 0};
        if (fromChild >= 0) fds[count++] = {fromChild, POLLIN, 0};
        // The child's end does not by itself wake poll, so the wait is kept short to get back to
        // waitpid: with 30 ms left and a pipe open it is 30, with 2000 ms left it is 50.
        const int wait = static_cast<int>(std::min<std::int64_t>(left, count == 0 ? 10 : 50));
        if (::poll(count ? fds : nullptr, count, wait) < 0 && errno != EINTR) break;
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].fd == toChild && (fds[i].revents & (POLLOUT | POLLERR | POLLHUP))) {
                // The pipe does not block, so a helper that stops reading cannot hold this call
                // past the deadline; a part may be written and the rest follows in later rounds.
                const ssize_t n = ::write(toChild, input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                // The helper closed its input early. The rest is counted as written, which closes
                // the pipe, and the run can still succeed.
                if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
                if (written >= input.size()) closeIfOpen(toChild);
            } else if (fds[i].fd == fromChild && (fds[i].revents & (POLLIN | POLLERR | POLLHUP))) {
                char buffer[4096];
                // A hangup is also answered by reading, so what is left in the pipe is collected,
                // up to 4096 bytes a round, until read returns 0.
                const ssize_t n = ::read(fromChild, buffer, sizeof buffer);
                if (n > 0)
                    run.output.append(buffer, static_cast<std::size_t>(n));
                else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                    closeIfOpen(fromChild);
            }
        }
    }
    closeIfOpen(toChild);
    ::sigaction(SIGPIPE, &previous, nullptr);
    // Has to be worked out before the next line, which sets fromChild to -1 in any case.
    const bool complete = reaped && fromChild < 0;
    closeIfOpen(fromChild);
    if (!reaped) {
        // Out of time: the whole group goes, and the child is reaped. A helper that
        // ended by itself keeps what it left behind (xclip serves the selection so).
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    if (!complete) {
        // Also set when the child has ended but something still holds its output open; the output
        // read so far is kept.
        run.timedOut = true;
        return run;
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace snibox
