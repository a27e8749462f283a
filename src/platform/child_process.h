#pragma once
// Running other programs: directly from an argument vector, never through a command line.
#include <string>
#include <utility>
#include <vector>

namespace snibox {

struct EnvironmentChange {
    std::string name;
    std::string value;
};

// Runs the program in the foreground with the terminal as it is, the environment
// changed as given (for the child only), and waits for it. Returns its exit status, or
// -1 when it could not be started.
int runInteractive(const std::vector<std::string>& argv, const std::vector<EnvironmentChange>& environment);

}  // namespace snibox
