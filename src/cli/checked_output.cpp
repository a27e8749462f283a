#include "cli/checked_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/swg_commands.h"

namespace snibox::cli {

namespace {

// Reports a failed write (errorNumber 0: the reason is no longer known) and clears the
// stream's error, so that it is reported once.
void reportWriteError(int errorNumber) {
    std::clearerr(stdout);
    if (errorNumber == EPIPE) return;
    fail(std::string("write error") + (errorNumber == 0 ? "" : std::string(": ") + std::strerror(errorNumber)));
}

}  // namespace

bool writeOutput(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
    reportWriteError(errno);
    return false;
}

int finishOutput(int exitCode) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) return exitCode;
    reportWriteError(flushed ? 0 : errno);
    return kExitError;
}

}  // namespace snibox::cli
