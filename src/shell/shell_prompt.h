#pragma once
// The prompt of the shell that "zu ~D~OS" starts: a line telling how to get back, then
// the working directory and "> ". EXIT blinks where the terminal understands escapes.
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace snibox::shell {

// The environment changes for the user's shell (its file name decides the prompt syntax).
std::vector<EnvironmentChange> shellPromptEnvironment(const std::string& shellPath, bool ansiTerminal);
// Does the terminal understand ANSI escapes? (TERM set and not "dumb")
bool terminalUnderstandsAnsi(const char* term);
// The user's shell: SHELL, or /bin/sh.
std::string userShell(const char* shellVariable);

}  // namespace snibox::shell
