/*
 * Starts the compiler with an output file in the run's directory, then reads that file back whole
 * and gives it to the evaluator of the compiler's dialect. A run that did not start, ran out of
 * time or was stopped returns before the file is read, so its result keeps line -1. The exit code
 * counts for Free Pascal alone; the Turbo evaluator judges by the text.
 */
#include "output/compiler_run.h"

#include "output/compiler_command.h"
#include "platform/binary_file.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/timed_child.h"

namespace snibox {

namespace {

// The output as far as it can be read; the compiler's text is short.
std::optional<std::string> readOutput(const std::string& path) {
    try {
        BinaryFile file(path, BinaryFile::Mode::Read);
        std::string bytes(static_cast<std::size_t>(file.size()), '\0');
        file.readExactlyAt(0, bytes.data(), bytes.size());
        return bytes;
    } catch (const IoError&) {
        // runCompiler turns this into Failure::noOutput; an empty file is no failure here and goes
        // to the evaluator as an empty string.
        return std::nullopt;
    }
}

}  // namespace

bool compilerConfigured(const Settings& settings) {
    return !settings.Compiler.empty() && fileExists(settings.Compiler) && !isDirectory(settings.Compiler);
}

CompilerRun runCompiler(const Settings& settings, const std::string& directory, const ChildWatch& watch,
                        std::chrono::milliseconds timeLimit) {
    std::vector<std::string> args = compilerArguments(settings);
    // The child starts in `directory`: a relative compiler path is meant from here.
    args[0] = absolutePath(args[0]);
    const std::string outputPath = addBackslash(directory) + kCompilerOutput;
    const TimedChildResult child = runWithTimeLimit(args, directory, outputPath, timeLimit, watch);

    CompilerRun run;
    switch (child.outcome) {
        case TimedChildResult::Outcome::notStarted:
            run.failure = CompilerRun::Failure::notStarted;
            run.startError = child.startError;
            return run;
        case TimedChildResult::Outcome::timedOut: run.failure = CompilerRun::Failure::timedOut; return run;
        case TimedChildResult::Outcome::stopped: run.failure = CompilerRun::Failure::stopped; return run;
        // A child that ended by itself or by a signal goes on: a failed compile has its errors in
        // the output.
        default: break;
    }
    const std::optional<std::string> output = readOutput(outputPath);
    if (!output) {
        run.failure = CompilerRun::Failure::noOutput;
        return run;
    }
    // A compiler ended by a signal has not finished its work.
    const int exitCode = child.outcome == TimedChildResult::Outcome::exited ? child.exitCode : 128 + child.signalNumber;
    // After signal 9, for example, exitCode is 137 and not 0, so evaluateFreePascalOutput cannot
    // take a killed compiler for a success.
    run.result = compilerDialect(settings.Compiler) == CompilerDialect::freePascal
                     ? evaluateFreePascalOutput(*output, exitCode)
                     : evaluateTurboOutput(*output);
    return run;
}

}  // namespace snibox
