// The archive core's own helpers for writing entries, which throw IoError among the
// core's sources: included only by the sources of src/archive (the file is in no
// library's header tree). The public operations catch at their border and return the
// error as a message.
#pragma once
#include "archive/open_archive.h"

namespace snibox {

// Appends one entry (its header as it stands and its data) to an output file; a text
// from the working file is compressed, the record itself stays as it is.
void writeEntry(ArchiveState& state, const EntryRecord& record, BinaryFile& output);
// Stores the first length bytes of the text buffer in the working file for the record.
void appendToWorkingFile(ArchiveState& state, EntryRecord& record, std::uint16_t length);

}  // namespace snibox
