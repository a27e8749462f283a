#pragma once
// One run of the external compiler on the scratch source "~.pas" (written before by the
// caller): the compiler started with its argument vector, its output in "~", the output
// evaluated by the compiler's dialect.
#include <chrono>
#include <string>

#include "output/compiler_output.h"
#include "settings/settings.h"

namespace snibox {

inline constexpr std::chrono::seconds kCompilerTimeLimit{120};

struct CompilerRun {
    enum class Failure {
        none,        // the output was evaluated (result.line tells how it went)
        notStarted,  // the compiler could not be started: startError is the system's number
        timedOut,    // stopped after the time limit
        noOutput,    // the output file could not be read
    };
    Failure failure = Failure::none;
    int startError = 0;
    CompileResult result;  // line -1 for every failure
};

// Runs the compiler of the settings in `directory` (where "~.pas" lies and "~" is
// written), stopping it after timeLimit.
CompilerRun runCompiler(const Settings& settings, const std::string& directory,
                        std::chrono::milliseconds timeLimit = kCompilerTimeLimit);

// A compiler is configured: the path names an existing file that is not a directory.
bool compilerConfigured(const Settings& settings);

}  // namespace snibox
