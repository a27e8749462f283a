#pragma once
// What the open archive's named operations tell its journal. Each call records the state
// after the change and returns once it is on the disk; the first change that saving
// would write begins the journal. A journal that cannot be written stays off until the
// archive is closed, and the state holds why (ArchiveState::takeJournalFailure) until the
// front end has shown it once: the work itself goes on and saves as before.
#include <cstddef>

#include "archive/open_archive.h"

namespace snibox {

// The record at place as it is now (a new entry when place is past the last).
void journalEntry(ArchiveState& state, std::size_t place);
void journalMove(ArchiveState& state, std::size_t from, std::size_t to);
void journalSubject(ArchiveState& state);
// The flags of every entry, when they differ from the last ones recorded.
void journalFlags(ArchiveState& state);
// A change saving writes whose data the other records hold.
void journalChanged(ArchiveState& state);
// Saved or given up: the journal is deleted.
void endJournal(ArchiveState& state);
// The run ends without saving: the journal stays for the next run to offer.
void closeJournal(ArchiveState& state);

}  // namespace snibox
