#pragma once
// What swg prints must reach standard output: a full disk or a closed file is an error
// like any other, said once on standard error. A reader that went away (a pipe into
// head) ends swg quietly: by the signal as a rule, or here when the signal is ignored.
#include <string_view>

namespace snibox::cli {

// Writes bytes to standard output at once; false (the error reported) when that failed.
bool writeOutput(std::string_view bytes);
// Flushes standard output; the exit code, or kExitError when what was printed did not
// all get written.
int finishOutput(int exitCode);

}  // namespace snibox::cli
