#pragma once
// Running a helper program with a time limit: its standard input fed from a string, its
// standard output captured (or thrown away), standard error thrown away. The program
// runs in a process group of its own, which is killed when the time runs out, so that a
// hanging helper never hangs the caller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snibox {

struct CapturedRun {
    bool started = false;
    bool timedOut = false;
    int exitStatus = -1;  // the exit code when it ended by itself
    std::string output;   // standard output, when captured
    bool succeeded() const { return started && !timedOut && exitStatus == 0; }
};

// argv[0] is looked up in PATH. With captureOutput false, standard output goes to
// /dev/null (helpers that stay behind as daemons keep no pipe of ours open).
CapturedRun runCaptured(const std::vector<std::string>& argv, std::string_view input, bool captureOutput,
                        int timeoutMs);

// Is there an executable of this name in PATH?
bool programInPath(const std::string& name);

}  // namespace snibox
