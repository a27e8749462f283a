#pragma once
// Runs the built swg with arguments (a shell command line of the test's own making) and
// collects its exit code, standard output and standard error.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace snibox::testing {

struct SwgRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline SwgRun swg(const std::string& arguments, const std::string& errFile) {
    const std::string command = std::string(SNIBOX_BINARY_DIR) + "/swg " + arguments + " 2>" + errFile;
    SwgRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFileBytes(errFile);
    return run;
}

// Standard error goes to a file in the test's directory.
inline SwgRun swg(const std::string& arguments, const TempDir& dir) { return swg(arguments, dir.file("stderr.txt")); }

}  // namespace snibox::testing
