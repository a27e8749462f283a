/*
 * Runs a shell interactively with the caller's prompt and with exit accepted in any capitals. The
 * shell's file name decides how it is led to a generated start file: an option for bash, ZDOTDIR
 * for zsh, ENV for the rest. That file sources the user's own start file first, so the prompt and
 * aliases set after it win. The temporary folder lives until runInteractive() returns.
 */
#include "platform/user_shell.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace snibox {

namespace {

enum class ShellKind { bash, zsh, posix };

// "exit" in every other mix of capitals (EXIT, Exit, eXiT ...) as an alias of exit:
// the prompt writes EXIT, and users type it as they like.
std::string exitAliases() {
    std::string lines;
    const std::string word = "exit";
    // Bit i of mask capitalises letter i: 5 (bits 0 and 2) gives ExIt. Counting from 1 leaves out
    // plain exit.
    for (unsigned mask = 1; mask < 16; ++mask) {
        std::string variant = word;
        for (unsigned i = 0; i < 4; ++i)
            if (mask & (1u << i)) variant[i] = static_cast<char>(variant[i] - 'a' + 'A');
        lines += "alias " + variant + "=exit\n";
    }
    return lines;
}

ShellKind kindOf(const std::string& shellPath) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
    const std::string name = shellPath.substr(shellPath.rfind('/') + 1);
    if (name == "bash") return ShellKind::bash;
    if (name == "zsh") return ShellKind::zsh;
    return ShellKind::posix;
}

std::string startFileText(ShellKind kind) {
    switch (kind) {
        // With --rcfile bash no longer reads ~/.bashrc by itself, so it is sourced here.
        case ShellKind::bash: return "[ -f ~/.bashrc ] && . ~/.bashrc\nPS1=\"$SNIBOX_PS1\"\n" + exitAliases();
        case ShellKind::zsh:
            return "[ -f \"$SNIBOX_ZDOTDIR/.zshrc\" ] && . \"$SNIBOX_ZDOTDIR/.zshrc\"\n"
                   "PROMPT=\"$SNIBOX_PS1\"\n" +
                   exitAliases();
        case ShellKind::posix:
            return "[ -n \"$SNIBOX_ENV\" ] && [ -f \"$SNIBOX_ENV\" ] && . \"$SNIBOX_ENV\"\n"
                   "PS1=\"$SNIBOX_PS1\"\n" +
                   exitAliases();
    }
    return {};
}

// A folder in /tmp with the start file; removed again by the destructor.
class StartFolder {
public:
    explicit StartFolder(ShellKind kind) {
        char pattern[] = "/tmp/snibox-shell-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        folder_ = pattern;
        // zsh looks for the fixed name .zshrc in ZDOTDIR; the other shells are given the full
        // path.
        file_ = folder_ + (kind == ShellKind::zsh ? "/.zshrc" : "/start.sh");
        std::ofstream out(file_, std::ios::binary);
        out << startFileText(kind);
        // Closed before the check, so that an error in writing out the buffer shows in the
        // stream's state too.
        out.close();
        if (!out) {
            ::unlink(file_.c_str());
            ::rmdir(folder_.c_str());
            folder_.clear();
        }
    }
    ~StartFolder() {
        if (folder_.empty()) return;
        ::unlink(file_.c_str());
        ::rmdir(folder_.c_str());
    }
    bool ok() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    const std::string& file() const { return file_; }

private:
    std::string folder_;
    std::string file_;
};

// A variable that is set but empty counts as missing.
std::string variable(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

int runUserShell(const std::string& shellPath, std::vector<EnvironmentChange> environment) {
    const ShellKind kind = kindOf(shellPath);
    StartFolder start(kind);
    std::vector<std::string> argv = {shellPath};
    // Without a start file, or with no changes to take the prompt from, the shell runs plainly.
    if (start.ok() && !environment.empty()) {
        // The first change must hold the prompt text, as its value becomes the prompt.
        environment.push_back({"SNIBOX_PS1", environment.front().value});
        switch (kind) {
            case ShellKind::bash: argv = {shellPath, "--rcfile", start.file(), "-i"}; break;
            case ShellKind::zsh:
                // The user's folder is kept under another name because ZDOTDIR itself is
                // redirected next; unset, it falls back to HOME, then "/".
                environment.push_back({"SNIBOX_ZDOTDIR", variable("ZDOTDIR", variable("HOME", "/"))});
                environment.push_back({"ZDOTDIR", start.folder()});
                break;
            case ShellKind::posix:
                environment.push_back({"SNIBOX_ENV", variable("ENV", "")});
                environment.push_back({"ENV", start.file()});
                break;
        }
    }
    return runInteractive(argv, environment);
}

}  // namespace snibox
