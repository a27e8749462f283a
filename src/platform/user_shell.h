#pragma once
// Running the user's shell interactively with a prompt of the program's. The prompt
// variables are set for the child, and a start file of the program's reads the user's
// own start file first, then sets the prompt again (user files usually set their own)
// and lets "EXIT" in capitals end the shell as the prompt promises: bash gets it as its
// rcfile, zsh through ZDOTDIR, sh and the other POSIX shells through ENV.
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace snibox {

// Waits for the shell to end; its exit status, or -1 when it could not be started.
// environment.front() must be the PS1 change.
int runUserShell(const std::string& shellPath, std::vector<EnvironmentChange> environment);

}  // namespace snibox
