#pragma once
// The command line of the external compiler, built from the compiler settings as an
// argument vector. Two dialects, told apart by the compiler's file name: Turbo/Borland
// Pascal ("tpc", "bpc", for example a wrapper around the DOS compiler) with its slash
// switches, and Free Pascal ("fpc") in Turbo Pascal mode.
#include <string>
#include <vector>

#include "settings/settings.h"

namespace snibox {

enum class CompilerDialect { turboPascal, freePascal };

// The scratch files of a run, in the run's own directory (the compiler starts there).
inline constexpr const char* kCompilerSource = "~.pas";
inline constexpr const char* kCompilerOutput = "~";
// Free Pascal's executable; its default name "~" would overwrite the output file.
inline constexpr const char* kFreePascalExecutable = "~.exe";

// Free Pascal for a name (without directory and extension, in any case) beginning with
// "fpc" or "ppc" (its compiler proper); the Turbo dialect for every other name.
CompilerDialect compilerDialect(const std::string& compilerPath);

// Turbo: the compiler, /T /U /O /I with their settings (each only when set), /CD /CP /CW
// for the target when the name is exactly "BPC", and the source "~".
// Free Pascal: the compiler, -Mtp, -Un (a unit need not be named "~"), the TPL/CFG and
// unit directories as -Fu, object directories as -Fo, include directories as -Fi (one
// switch per directory of a ";" list), -o~.exe and the source "~.pas".
std::vector<std::string> compilerArguments(const Settings& settings);

}  // namespace snibox
