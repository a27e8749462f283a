#pragma once
// A source file becomes a new entry at the end of the open archive: its header is built
// from the header record, its text waits uncompressed in the working file until saving.
#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

#include "archive/open_archive.h"
#include "authoring/header_record.h"

namespace snibox {

// The header of a new entry: subject, author and keys from the record, the source path
// (a long one keeps its end), both sizes the text length, today at 03:00:00, and the
// flag "+" until the archive is saved.
EntryHeader newEntryHeader(const HeaderRecord& record, Cp437View sourcePath, std::uint16_t length,
                           const std::tm& today);

enum class NewEntryResult {
    Added,
    IndexFull,
    Failed,  // the working file refused the text: the messages say why
};

struct NewEntryOutcome {
    NewEntryResult result = NewEntryResult::Added;
    // Failed: what loading the current entry again had to say, then the file and reason.
    std::vector<ArchiveMessage> messages;
};

// Appends the first length bytes of the text buffer as a new entry behind the last one,
// gives it the current number and changes the archive; the caller shows it with
// goToEntry once the entry list has grown. A failure of the working file leaves the
// archive as it was, with the current entry loaded again.
[[nodiscard]] NewEntryOutcome addNewEntry(ArchiveState& state, const EntryHeader& header, std::uint16_t length);

}  // namespace snibox
