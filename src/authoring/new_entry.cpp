/*
 * Builds the header of an imported text and appends the entry to the open archive. addNewEntry
 * takes the text from the text buffer, which has to be filled before the call.
 */
#include "authoring/new_entry.h"

#include "platform/io_error.h"

namespace snibox {

EntryHeader newEntryHeader(const HeaderRecord& record, std::string_view sourcePath, std::uint16_t length,
                           const std::tm& today) {
    EntryHeader header = EntryHeader::forNewEntry(record.subject, record.author, record.keys, sourcePath, length, today);
    header.setFlags(efAdded);
    return header;
}

NewEntryResult addNewEntry(ArchiveState& state, const EntryHeader& header, std::uint16_t length) {
    if (state.entryIndex.size() >= kMaxEntries) return NewEntryResult::IndexFull;
    const std::size_t previousIndex = state.currentIndex;
    const auto number = static_cast<std::uint16_t>(state.entryIndex.size() + 1);
    EntryRecord& record = addEntryRecord(state, header, number, true);
    try {
        appendToWorkingFile(state, record, length);
    } catch (const IoError&) {
        // currentNumber and the last numbers are still untouched here, so only the index record
        // and currentIndex have to be taken back before the reload.
        state.entryIndex.pop_back();
        state.currentIndex = previousIndex;
        // The text buffer holds the refused text; the current entry's comes back.
        goToEntry(state, state.currentNumber);
        throw;
    }
    // The new entry is not deleted, so it is also the last undeleted one.
    state.lastNumber = static_cast<std::uint16_t>(state.lastNumber + 1);
    state.lastUndeleted = state.lastNumber;
    state.currentNumber = number;
    state.archiveChanged = true;
    return NewEntryResult::Added;
}

}  // namespace snibox
