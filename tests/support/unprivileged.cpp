/*
 * Runs a function in a forked child without root's rights and brings its text back through a pipe.
 * The child drops its rights, calls the function, writes the answer and exits; the parent reads to
 * the end of the pipe and then collects the child. Failures in the child become texts too, so the
 * parent has one string to check.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace snibox::testing {

namespace {

bool dropRootRights() {
    if (::geteuid() != 0) return true;
    // The order matters: groups and group id go first, because after setuid the process no longer
    // has the right to change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from what is done.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

[[noreturn]] void runChild(int out, const std::function<std::string()>& part) {
    std::string answer;
    if (!dropRootRights()) {
        answer = "child: could not drop root rights";
    } else {
        try {
            answer = part();
        } catch (const std::exception& e) {
            answer = std::string("child: ") + e.what();
        }
    }
    writeAll(out, answer);
    // Straight out: the parent's exit handlers (and the leak check) are the parent's.
    ::_exit(0);
}

}  // namespace

std::string runUnprivileged(const std::function<std::string()>& part) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // Otherwise output still in the buffers would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], part);
    }
    ::close(fds[1]);
    // Read before waiting: a child with an answer larger than the pipe holds would block in write
    // and never exit.
    const std::string answer = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child: died (status " + std::to_string(status) + ")";
    return answer;
}

void giveToUnprivileged(const std::string& path) {
    // Without root the part runs as the same user, who owns the file already.
    if (::geteuid() != 0) return;
    if (::chown(path.c_str(), kNobody, kNogroup) != 0) throw std::runtime_error("chown failed: " + path);
}

}  // namespace snibox::testing
