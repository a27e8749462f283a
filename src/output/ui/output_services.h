#pragma once
// What the editors get from extraction: the comment header above a saved text and the
// proposal of a file name for a text that has none.
#include "program/program_context.h"

namespace snibox {

// Installs both services into the program's editor state.
void installOutputServices(ProgramContext& context);

}  // namespace snibox
