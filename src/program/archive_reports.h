#pragma once
// What the program shows of the archive core's outcomes: each message in a box of its
// severity, in the order the operation gave them, and the journal's write failure once
// after the command.
#include <vector>

#include "archive/archive_outcome.h"

namespace snibox {

class ProgramContext;

// A box for each message. One about the current entry (too large, damaged) first shows
// the entry as it now is behind the box, an empty text or what its bytes gave.
void showArchiveMessages(ProgramContext& context, const std::vector<ArchiveMessage>& messages);
// The messages of opening an archive: the viewer is filled only after them.
void showOpeningMessages(ProgramContext& context, const std::vector<ArchiveMessage>& messages);
// Shows the outcome's messages; true when the operation succeeded.
bool reportOutcome(ProgramContext& context, const ArchiveOutcome& outcome);
// The box for the journal's write failure when the state holds one (then no longer).
void reportJournalFailure(ProgramContext& context);

}  // namespace snibox
