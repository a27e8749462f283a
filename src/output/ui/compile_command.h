#pragma once
// Compiling the current entry with the external compiler (F9): the text goes to "~.pas"
// in a private scratch directory, the compiler runs while a window counts the seconds
// (Esc stops it), and the entry is flagged "C" on success or "?" with the cursor on
// the first error when it lies in the text (an error in a unit it uses names that file).
#include "program/program_context.h"

namespace snibox {

void compileCurrentEntry(ProgramContext& context, const ui::Event& event);

}  // namespace snibox
