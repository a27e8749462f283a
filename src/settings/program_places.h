#pragma once
// The two directories the settings depend on: the current one (default of the directory
// settings, first place of the INI file) and the program's own (second place of the INI
// file, and where it is written when asked). Tests put temporary directories here.
#include <string>

namespace snibox {

struct ProgramPlaces {
    std::string currentDirectory;  // absolute, without trailing "/"
    std::string programDirectory;  // absolute, ending in "/"

    // The real ones: the process's current directory and the directory of /proc/self/exe.
    static ProgramPlaces fromSystem();
};

}  // namespace snibox
