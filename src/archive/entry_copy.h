#pragma once
// Copying entries of the open archive into another archive file: the entries are put
// before the target's description record, which stays as it was (its entry count too).
// The target is written anew beside itself and takes its name only when complete, so a
// failure at any point leaves it untouched. A copy is all or nothing: when the target
// would hold more than 65535 entries afterwards, nothing is copied.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_messages.h"
#include "archive/open_archive.h"

namespace snibox {

enum class CopyOutcome {
    Copied,        // the entries are in the target
    SameArchive,   // the target has the open archive's name: refused, nothing written
    NotAnArchive,  // the target does not end with a description record: left unchanged
    Refused,       // the target was refused for the reason in refusal: left unchanged
    Failed,        // an input/output error, the message in messages; unchanged unless only
                   // the flush of the directory failed after the new target took its name
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Copied;
    std::size_t copied = 0;                 // entries appended
    std::optional<ArchiveMessage> refusal;  // Refused: DescriptionNotAtEnd or ArchiveFull
    std::vector<ReplaceWarning> warnings;   // Copied: what the rewritten target could not keep
    // For the user, in order: the refusal, the input/output error, or the disk nearly full
    // after the copy.
    std::vector<ArchiveMessage> messages;
};

// Whether two paths name archives of the same name (with extension), directories aside;
// names compare without regard to case.
bool sameArchiveName(std::string_view a, std::string_view b);

// The places of the records to copy: the current record alone, or every marked record in
// index order, deleted or not.
std::vector<std::size_t> entriesToCopy(const ArchiveState& state, bool onlyCurrent);

// Appends the records at the given places (in that order) to the archive at targetPath,
// headers with their flags unchanged; texts still in the working file are compressed on
// the way. Refuses a target whose walk over the entries does not end at its last 130
// bytes, or that would pass 65535 entries. Warns when the disk is nearly full afterwards.
[[nodiscard]] CopyResult copyRecordsTo(ArchiveState& state, const std::string& targetPath,
                                       const std::vector<std::size_t>& places);

// The current entry, or the marked ones, into the archive at targetPath.
[[nodiscard]] CopyResult copyEntriesTo(ArchiveState& state, const std::string& targetPath, bool onlyCurrent);

}  // namespace snibox
