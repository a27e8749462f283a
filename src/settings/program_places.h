#pragma once
// The directories the settings depend on: the current one (default of the directory
// settings, first place of the INI file), the program's own (second place of the INI
// file, and where it is written when asked), and the user's settings directory
// ($XDG_CONFIG_HOME/snibox/, by default ~/.config/snibox/), which takes snibox.ini when
// the program is installed (its directory not writable) or neither of the other two can
// take it. Tests put temporary directories here.
#include <string>

namespace snibox {

struct ProgramPlaces {
    std::string currentDirectory;   // absolute, without trailing "/"
    std::string programDirectory;   // absolute, ending in "/"
    std::string configDirectory{};  // absolute, ending in "/"; empty when there is none

    // The real ones: the process's current directory, the directory of /proc/self/exe
    // and the settings directory from XDG_CONFIG_HOME and HOME.
    static ProgramPlaces fromSystem();

    // The program runs from a directory it cannot write into, as an installed one does.
    bool installed() const;
    // Where the working file goes: the current directory, or the settings directory (made
    // when needed) when the current one cannot be written.
    std::string workDirectory() const;
};

// "$XDG_CONFIG_HOME/snibox/" when that is an absolute path, else "$HOME/.config/snibox/";
// empty without either.
std::string configDirectoryFor(const char* xdgConfigHome, const char* home);

}  // namespace snibox
