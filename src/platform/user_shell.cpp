#include "platform/user_shell.h"

#include <stdlib.h>
#include <unistd.h>

namespace snibox {

namespace {

bool isBash(const std::string& shellPath) { return shellPath.substr(shellPath.rfind('/') + 1) == "bash"; }

// A start file for bash in /tmp; empty when it cannot be written.
std::string writeBashStartFile() {
    char pattern[] = "/tmp/snibox-rc-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) return {};
    const std::string rc = "[ -f ~/.bashrc ] && . ~/.bashrc\nPS1=\"$SNIBOX_PS1\"\n";
    const bool written = ::write(fd, rc.data(), rc.size()) == static_cast<ssize_t>(rc.size());
    ::close(fd);
    if (!written) {
        ::unlink(pattern);
        return {};
    }
    return pattern;
}

}  // namespace

int runUserShell(const std::string& shellPath, std::vector<EnvironmentChange> environment) {
    std::vector<std::string> argv = {shellPath};
    std::string rcFile;
    if (isBash(shellPath) && !environment.empty()) {
        rcFile = writeBashStartFile();
        if (!rcFile.empty()) {
            argv = {shellPath, "--rcfile", rcFile, "-i"};
            environment.push_back({"SNIBOX_PS1", environment.front().value});
        }
    }
    const int status = runInteractive(argv, environment);
    if (!rcFile.empty()) ::unlink(rcFile.c_str());
    return status;
}

}  // namespace snibox
