/*
 * Asks isatty about descriptor 1; a pipe or regular file gives false.
 */
#include "platform/standard_output.h"

#include <unistd.h>

namespace snibox {

bool standardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace snibox
