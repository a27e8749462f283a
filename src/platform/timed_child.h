#pragma once
// Running a program with a time limit: started directly from an argument vector (never
// through a shell) in a process group of its own, standard input from /dev/null,
// standard output and error into one new file. When the limit passes, or the caller's
// watch asks for it, the whole group is stopped, so that no grandchild is left running.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace snibox {

struct TimedChildResult {
    enum class Outcome {
        exited,      // exitCode holds its exit status
        signalled,   // ended by a signal (signalNumber)
        timedOut,    // stopped after the time limit
        stopped,     // stopped because the watch asked for it
        notStarted,  // could not be started; startError holds the system's error number
    };
    Outcome outcome = Outcome::notStarted;
    int exitCode = -1;
    int signalNumber = 0;
    int startError = 0;
};

// Asked about every kWatchInterval while the child runs (it may take a while itself, for
// example to wait for a key); false stops the child.
using ChildWatch = std::function<bool()>;
inline constexpr std::chrono::milliseconds kWatchInterval{50};
// How long a stopped group has to end after SIGTERM before SIGKILL ends it.
inline constexpr std::chrono::seconds kStopGrace{2};

// Runs argv[0] (a path; no search along PATH) in workingDirectory (empty: the current
// one), its output into outputFile (relative names are meant in workingDirectory), and
// waits at most timeLimit. The output file is made new: when anything of that name is
// already there, a link too, nothing is touched and the result is notStarted with
// EEXIST. An exception out of the watch stops the child before it goes on.
TimedChildResult runWithTimeLimit(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                  const std::string& outputFile, std::chrono::milliseconds timeLimit,
                                  const ChildWatch& watch = {});

}  // namespace snibox
