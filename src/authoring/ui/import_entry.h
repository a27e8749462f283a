#pragma once
// "~H~inzufügen": a source file from disk becomes a new entry at the end of the archive,
// its header typed in the header dialog or derived from the text's message lines.
#include "authoring/header_record.h"
#include "program/program_context.h"

namespace snibox {

// The whole import: header dialog (unless the automatic header is on), file dialog,
// reading, the new entry current, the list's range and the list redrawn. A refused or
// unreadable file, or a failed write of the working file, adds nothing.
void importEntry(ProgramContext& context);

// Fills the record from the "Absender" and "Betreff" lines of the text buffer's text,
// found by the viewer's editor, which is given that text first.
void autoHeader(ProgramContext& context, HeaderRecord& record);

}  // namespace snibox
