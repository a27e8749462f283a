#pragma once
// One run of the external compiler on the scratch source "~.pas" (written before by the
// caller into a directory of its own): the compiler started with its argument vector,
// its output in "~" beside the source, the output evaluated by the compiler's dialect.
#include <chrono>
#include <string>

#include "output/compiler_output.h"
#include "platform/timed_child.h"
#include "settings/settings.h"

namespace snibox {

inline constexpr std::chrono::seconds kCompilerTimeLimit{120};

struct CompilerRun {
    enum class Failure {
        none,        // the output was evaluated (result.line tells how it went)
        notStarted,  // the compiler could not be started: startError is the system's number
        timedOut,    // stopped after the time limit
        stopped,     // stopped because the watch asked for it
        noOutput,    // the output file could not be read
    };
    Failure failure = Failure::none;
    int startError = 0;
    CompileResult result;  // line -1 for every failure
};

// Runs the compiler of the settings in `directory`, where "~.pas" lies and where no "~"
// may be yet (the directory is meant to be fresh and private), asking the watch while it
// runs and stopping it when the watch says so or after timeLimit.
CompilerRun runCompiler(const Settings& settings, const std::string& directory, const ChildWatch& watch = {},
                        std::chrono::milliseconds timeLimit = kCompilerTimeLimit);

// A compiler is configured: the path names an existing file that is not a directory.
bool compilerConfigured(const Settings& settings);

}  // namespace snibox
