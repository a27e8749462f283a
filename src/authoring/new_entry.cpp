/*
 * Builds the header of a new entry and hands it, with the length of its text, to the archive for
 * appending.
 */
#include "authoring/new_entry.h"

namespace snibox {

EntryHeader newEntryHeader(const HeaderRecord& record, Cp437View sourcePath, std::uint16_t length,
                           const std::tm& today) {
    EntryHeader header =
        EntryHeader::forNewEntry(record.subject, record.author, record.keys, sourcePath, length, today);
    header.setFlags(efAdded);
    return header;
}

NewEntryOutcome addNewEntry(ArchiveState& state, const EntryHeader& header, std::uint16_t length) {
    // Checked before anything is appended, so a full index leaves the archive untouched and
    // returns no messages.
    if (state.entryIndex.size() >= kMaxEntries) return {NewEntryResult::IndexFull, {}};
    ArchiveOutcome appended = appendNewEntry(state, header, length);
    return {appended.failed ? NewEntryResult::Failed : NewEntryResult::Added, std::move(appended.messages)};
}

}  // namespace snibox
