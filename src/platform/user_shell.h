#pragma once
// Running the user's shell interactively with a prompt of the program's: the prompt
// variables are set for the child; bash, which reads ~/.bashrc and usually sets its own
// prompt there, gets a start file that reads ~/.bashrc first and then sets ours.
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace snibox {

// Waits for the shell to end; its exit status, or -1 when it could not be started.
// environment.front() must be the PS1 change.
int runUserShell(const std::string& shellPath, std::vector<EnvironmentChange> environment);

}  // namespace snibox
