#pragma once
// "Suchkey erweitern": the word at the viewer's cursor joins the current entry's keys.
#include "program/program_context.h"

namespace snibox {

// Adds the key form of the word at the viewer's cursor to the current entry's search
// keys, or says in an error box why not; the header view shows the new keys.
void extendSearchKeys(ProgramContext& context);

}  // namespace snibox
