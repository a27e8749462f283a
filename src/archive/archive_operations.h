#pragma once
// Operations that change the open archive as a whole.
#include <cstddef>

#include "archive/open_archive.h"

namespace snibox {

// Takes the record at place from out of the index and puts it at place to (0-based);
// the entries between move up or down by one, and all are numbered anew. The current
// record stays the same record; the current number and the bounds keep their values.
void moveEntry(ArchiveState& state, std::size_t from, std::size_t to);
// Numbers the records 1..n in index order, the number also at the start of each line.
void renumberEntries(ArchiveState& state);

}  // namespace snibox
