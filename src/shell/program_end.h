#pragma once
// What the end of a run saves, and where work goes that cannot be saved where it
// belongs: an end from outside (SIGTERM, a hang-up) has nobody to ask, so it writes a
// recovery file and leaves a note for standard error.
#include <string>
#include <vector>

#include "program/program_context.h"

namespace snibox::shell {

// Saves a changed archive before the end. After a failed save the user chooses: back to
// the program (false), the whole new archive under a rescue name and the end (false
// when no directory took it), or the end without saving. An end from outside never goes
// back: what cannot be saved goes to a recovery archive, named in notes; keepWorkingFile
// is set when the working file is all that holds it.
bool saveBeforeEnd(ProgramContext& context, std::vector<std::string>& notes, bool& keepWorkingFile);
// Editor mode could not store its text at an end from outside: the text goes to a file
// of its own, named in notes.
void rescueEditedText(ProgramContext& context, std::vector<std::string>& notes);

}  // namespace snibox::shell
