#pragma once
// The command line of snibox: an archive to open at start instead of the remembered one,
// --help and --version. Read before the screen is touched.
#include <string>
#include <vector>

namespace snibox::shell {

struct CommandLine {
    enum class Action { run, help, version, usageError };
    Action action = Action::run;
    std::string archive;  // absolute; empty: the remembered archive or the load dialog
    std::string error;    // what was wrong, for usageError
};

// arguments without the program name; relative archive names count from currentDirectory.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& currentDirectory);
std::string usageText();
std::string versionText();

}  // namespace snibox::shell
