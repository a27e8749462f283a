#pragma once
// Running a program with a time limit: started directly from an argument vector (never
// through a shell) in a process group of its own, standard input from /dev/null,
// standard output and error into one file. When the limit passes, the whole group is
// stopped, so that no grandchild is left running.
#include <chrono>
#include <string>
#include <vector>

namespace snibox {

struct TimedChildResult {
    enum class Outcome {
        exited,      // exitCode holds its exit status
        signalled,   // ended by a signal (signalNumber)
        timedOut,    // stopped after the time limit
        notStarted,  // could not be started; startError holds the system's error number
    };
    Outcome outcome = Outcome::notStarted;
    int exitCode = -1;
    int signalNumber = 0;
    int startError = 0;
};

// Runs argv[0] (a path; no search along PATH) in workingDirectory (empty: the current
// one), its output into outputFile (created anew there or at the path given), and waits
// at most timeLimit. The output file cannot be created: notStarted with that error.
TimedChildResult runWithTimeLimit(const std::vector<std::string>& argv, const std::string& workingDirectory,
                                  const std::string& outputFile, std::chrono::milliseconds timeLimit);

}  // namespace snibox
