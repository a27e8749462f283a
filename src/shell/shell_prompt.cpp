/*
 * Works out which shell to start and the environment changes that give it the program's prompt.
 * The shell's file name selects the syntax, because bash, zsh and other shells write the working
 * directory differently.
 */
#include "shell/shell_prompt.h"

#include <cstring>

namespace snibox::shell {

bool terminalUnderstandsAnsi(const char* term) { return term && *term && std::strcmp(term, "dumb") != 0; }

std::string userShell(const char* shellVariable) { return shellVariable && *shellVariable ? shellVariable : "/bin/sh"; }

std::vector<EnvironmentChange> shellPromptEnvironment(const std::string& shellPath, bool ansiTerminal) {
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so "bash" stays whole while
    // "/usr/bin/zsh" gives "zsh".
    const std::string name = shellPath.substr(shellPath.rfind('/') + 1);
    const bool zsh = name == "zsh";
    const bool bash = name == "bash";
    // Escape sequences that take no room on screen are bracketed for bash and zsh, so
    // that their line editing counts columns right.
    std::string blinkOn = "\x1b[5m", blinkOff = "\x1b[0m";
    if (bash) {
        blinkOn = "\\[" + blinkOn + "\\]";
        blinkOff = "\\[" + blinkOff + "\\]";
    } else if (zsh) {
        blinkOn = "%{" + blinkOn + "%}";
        blinkOff = "%{" + blinkOff + "%}";
    }
    const std::string exitWord = ansiTerminal ? blinkOn + "EXIT" + blinkOff : "EXIT";
    const std::string firstLine = "Mit \"" + exitWord + "\" geht es zurück zu SNIBOX...\n";
    if (zsh) return {{"PROMPT", firstLine + "%d> "}, {"PS1", firstLine + "%d> "}};
    if (bash) return {{"PS1", firstLine + "\\w> "}};
    // C++ leaves $PWD as it stands; the shell expands it when it shows the prompt.
    return {{"PS1", firstLine + "$PWD> "}};
}

}  // namespace snibox::shell
