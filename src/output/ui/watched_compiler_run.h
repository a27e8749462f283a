#pragma once
// The compiler run as the user sees it: a window counts the seconds while the compiler
// works, Esc stops it, and a request to end the program (SIGTERM, a hang-up) stops it
// too, so that the program can end at once instead of after the time limit.
#include <string>

#include "output/compiler_run.h"
#include "program/program_context.h"

namespace snibox {

struct WatchedCompilerRun {
    CompilerRun run;
    // The run was stopped because the program is to end; the caller ends it.
    bool endRequested = false;
};

// Runs the compiler of the settings in the directory (see runCompiler) with the window
// on the desktop; the window is gone again when it returns.
WatchedCompilerRun runCompilerWatched(ProgramContext& context, const std::string& directory);

}  // namespace snibox
