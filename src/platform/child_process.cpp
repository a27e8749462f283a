/*
 * Runs a program in the foreground and waits for it. The argument and environment arrays are built
 * before the fork, so the child only resets its signals and executes. The parent ignores the
 * keyboard signals from before the fork until the child is reaped, then puts the old handlers
 * back.
 */
#include "platform/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace snibox {

namespace {

// The result points into the strings, so they must outlive it and stay unchanged. The null at the
// end is what exec takes as the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Entries with a changed name are left out and the new ones added at the end: HOME=/a with a
// change of HOME to /b leaves just HOME=/b.
std::vector<std::string> changedEnvironment(const std::vector<EnvironmentChange>& changes) {
    std::vector<std::string> result;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& c : changes) replaced = replaced || c.name == name;
        if (!replaced) result.push_back(entry);
    }
    for (const auto& c : changes) result.push_back(c.name + "=" + c.value);
    return result;
}

// Follows the shell's convention for a program ended by a signal: SIGKILL, 9, gives 137.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

int runInteractive(const std::vector<std::string>& argv, const std::vector<EnvironmentChange>& environment) {
    if (argv.empty()) return -1;
    std::vector<std::string> args = argv;
    std::vector<std::string> env = changedEnvironment(environment);
    auto argp = pointers(args);
    auto envp = pointers(env);
    // While the child has the terminal, Ctrl+C and Ctrl+\ are its business.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{};
    // Set before the fork, so there is no moment when Ctrl+C would end the parent. The child goes
    // back to the default because ignored signals stay ignored across exec.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
        ::execve(argp[0], argp.data(), envp.data());
        // execve does not search PATH, so a plain name is tried again with execvp. That one reads
        // environ, which is replaced first so that the changed PATH and variables apply.
        if (std::strchr(argp[0], '/') == nullptr) {
            environ = envp.data();
            ::execvp(argp[0], argp.data());
        }
        ::_exit(127);
    }
    const int result = pid < 0 ? -1 : waitFor(pid);
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    // 127 is what the child exits with when exec fails, so a program that itself returns 127 is
    // reported as -1 too.
    return result == 127 ? -1 : result;
}

}  // namespace snibox
