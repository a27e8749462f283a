#pragma once
// The comment box above an extracted source file: the program and its version, the
// entry's number, the archive, the entry's subject and its author.
#include <string>

#include "archive/open_archive.h"

namespace snibox {

// The values of the box, as the file gets them.
struct CommentHeaderFields {
    Cp437Text entryNumber;  // decimal, at most 5 digits
    Cp437Text archivePath;  // its last three characters become "SWG"
    Cp437Text subject;
    Cp437Text author;
};

// The fields for the current entry of the open archive (as the viewer shows it).
CommentHeaderFields currentEntryHeaderFields(const ArchiveState& archive);

// Seven lines, each ended by CR LF: the box (64 columns wide while the values fit; a
// longer value widens its line, nothing is cut), then an empty line.
std::string commentHeader(const CommentHeaderFields& fields);

}  // namespace snibox
