/*
 * Marks the bytes as code page 437 and returns them as UTF-8.
 */
#include "cli/terminal_text.h"

#include "platform/codepage437.h"

namespace snibox::cli {

std::string terminalText(std::string_view cp437) { return toUtf8(Cp437View(cp437), LineEnds::Kept); }

}  // namespace snibox::cli
