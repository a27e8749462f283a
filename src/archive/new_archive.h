#pragma once
// A new archive made of the current entry: one entry, a description with the "created"
// banner, the given subject and the count 1. The entry is written with flags 0 and the
// new archive's file name in its archive-name field, and so it stays in the index of the
// open archive, which remains the open one.
#include <string>
#include <string_view>
#include <vector>

#include "archive/open_archive.h"

namespace snibox {

inline constexpr std::size_t kArchiveNameLength = 8;  // the name without ".SWG"

enum class NewArchiveOutcome {
    Created,
    InvalidName,  // empty, too long, or a character no archive name may hold
    Exists,       // a file of that name (in any case) is there already
    Failed,       // an input/output error (in messages): nothing is changed
};

struct NewArchiveResult {
    NewArchiveOutcome outcome = NewArchiveOutcome::InvalidName;
    std::string path;                      // the archive's path (also when refused as existing)
    std::vector<ReplaceWarning> warnings;  // Created: what the new file could not get
    std::vector<ArchiveMessage> messages;  // Failed: the file and the reason
};

// Names are as typed and as the header holds them; the file system gets their UTF-8
// form. A name of one to eight characters without path, extension or pattern: none of
// ; , = + < > | " [ ] blank / . * ? backslash.
bool isValidArchiveName(Cp437View name);

// Writes directory + name + ".SWG" (refusing an existing name even when it appears at the
// last moment) holding the current record.
[[nodiscard]] NewArchiveResult createArchiveFromEntry(ArchiveState& state, const std::string& directory, Cp437View name,
                                                      Cp437View subject);

}  // namespace snibox
