#include "platform/timed_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace snibox {

namespace {

using Clock = std::chrono::steady_clock;

void pause(std::chrono::milliseconds step) {
    const timespec t{static_cast<time_t>(step.count() / 1000), static_cast<long>((step.count() % 1000) * 1000000)};
    ::nanosleep(&t, nullptr);
}

// Polls for the child's end until the deadline; true when it ended. The child is left
// unreaped (a zombie keeps its number, so its group cannot be taken by another process).
bool endedBy(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        siginfo_t info{};
        const int done = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (done == 0 && info.si_pid == pid) return true;
        if (done < 0 && errno != EINTR) return true;
        if (Clock::now() >= deadline) return false;
        pause(std::chrono::milliseconds(10));
    }
}

int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// Asks the group to end, then kills what is left of it after a short grace.
void stopGroup(pid_t pid) {
    ::kill(-pid, SIGTERM);
    endedBy(pid, Clock::now() + kStopGrace);
    ::kill(-pid, SIGKILL);
    reap(pid);
}

// Stops the group when the wait is left by an exception (the program ends meanwhile).
class RunningGroup {
public:
    explicit RunningGroup(pid_t pid) : pid_(pid) {}
    ~RunningGroup() {
        if (pid_ > 0) stopGroup(pid_);
    }
    RunningGroup(const RunningGroup&) = delete;
    RunningGroup& operator=(const RunningGroup&) = delete;
    // Stops it now.
    void stop() {
        stopGroup(pid_);
        pid_ = -1;
    }
    // It ended by itself; the caller reaps it.
    void ended() { pid_ = -1; }

private:
    pid_t pid_;
};

enum class WaitEnd { ended, timedOut, stopped };

WaitEnd waitWatching(pid_t pid, Clock::time_point deadline, const ChildWatch& watch) {
    for (;;) {
        const Clock::time_point step = std::min(deadline, Clock::now() + kWatchInterval);
        if (endedBy(pid, step)) return WaitEnd::ended;
        if (Clock::now() >= deadline) return WaitEnd::timedOut;
        if (watch && !watch()) return WaitEnd::stopped;
    }
}

[[noreturn]] void reportAndExit(int errorPipe) {
    const int error = errno;
    (void)!::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

TimedChildResult runWithTimeLimit(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                  const std::string& outputFile, std::chrono::milliseconds timeLimit,
                                  const ChildWatch& watch) {
    TimedChildResult result;
    if (argv.empty()) {
        result.startError = ENOENT;
        return result;
    }
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    argp.reserve(args.size() + 1);
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    const std::string outputPath =
        workingDirectory.empty() || outputFile.starts_with('/') ? outputFile : workingDirectory + "/" + outputFile;

    // Made new, never through a link that somebody left in its place.
    const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        result.startError = errno;
        return result;
    }
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        result.startError = errno;
        ::close(out);
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        // Blocked or ignored signals would outlive exec: the compiler starts with none.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        const int in = ::open("/dev/null", O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) reportAndExit(errorPipe[1]);
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) reportAndExit(errorPipe[1]);
        ::execv(argp[0], argp.data());
        reportAndExit(errorPipe[1]);
    }
    ::close(out);
    ::close(errorPipe[1]);
    if (pid < 0) {
        result.startError = errno;
        ::close(errorPipe[0]);
        return result;
    }
    // Both sides set the group, so that a kill cannot come before the child did.
    ::setpgid(pid, pid);
    int startError = 0;
    ssize_t got;
    while ((got = ::read(errorPipe[0], &startError, sizeof startError)) < 0 && errno == EINTR) {}
    ::close(errorPipe[0]);

    if (got == static_cast<ssize_t>(sizeof startError)) {
        reap(pid);
        result.startError = startError;
        return result;
    }
    RunningGroup group(pid);
    switch (waitWatching(pid, Clock::now() + timeLimit, watch)) {
        case WaitEnd::timedOut:
            group.stop();
            result.outcome = TimedChildResult::Outcome::timedOut;
            return result;
        case WaitEnd::stopped:
            group.stop();
            result.outcome = TimedChildResult::Outcome::stopped;
            return result;
        case WaitEnd::ended: group.ended(); break;
    }
    // What the compiler left running in its group does not outlive it.
    ::kill(-pid, SIGKILL);
    const int status = reap(pid);
    if (WIFEXITED(status)) {
        result.outcome = TimedChildResult::Outcome::exited;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.outcome = TimedChildResult::Outcome::signalled;
        result.signalNumber = WTERMSIG(status);
    }
    return result;
}

}  // namespace snibox
