#include "authoring/new_entry.h"

namespace snibox {

EntryHeader newEntryHeader(const HeaderRecord& record, Cp437View sourcePath, std::uint16_t length,
                           const std::tm& today) {
    EntryHeader header =
        EntryHeader::forNewEntry(record.subject, record.author, record.keys, sourcePath, length, today);
    header.setFlags(efAdded);
    return header;
}

NewEntryResult addNewEntry(ArchiveState& state, const EntryHeader& header, std::uint16_t length) {
    if (state.entryIndex.size() >= kMaxEntries) return NewEntryResult::IndexFull;
    appendNewEntry(state, header, length);
    return NewEntryResult::Added;
}

}  // namespace snibox
