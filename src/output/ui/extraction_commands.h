#pragma once
// Extracting the current entry (F2) or every marked entry (Shift+F2) to source files.
#include "program/program_context.h"

namespace snibox {

void extractCurrentEntry(ProgramContext& context, const ui::Event& event);
void extractMarkedEntries(ProgramContext& context, const ui::Event& event);

}  // namespace snibox
