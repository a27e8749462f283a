/*
 * Reorders the entry index of the open archive and restores what depends on the order. A move
 * rotates the records, lets the current place follow its record, and then renumbers everything.
 */
#include "archive/archive_operations.h"

#include <algorithm>

namespace snibox {

void moveEntry(ArchiveState& state, std::size_t from, std::size_t to) {
    auto& index = state.entryIndex;
    // A place outside the index or a move onto itself returns here, before the archive is marked
    // as changed.
    if (from >= index.size() || to >= index.size() || from == to) return;
    const std::size_t current = state.currentIndex;
    if (from < to) {
        // Moving 1 to 3 in A B C D gives A C D B; a current C goes from place 2 to 1.
        std::rotate(index.begin() + static_cast<std::ptrdiff_t>(from),
                    index.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    index.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(index.begin() + static_cast<std::ptrdiff_t>(to), index.begin() + static_cast<std::ptrdiff_t>(from),
                    index.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
    // The current record is the same record at its new place.
    if (current == from) state.currentIndex = to;
    else if (from < to && current > from && current <= to) state.currentIndex = current - 1;
    else if (to < from && current >= to && current < from) state.currentIndex = current + 1;
    // This must come after currentIndex is corrected, because renumbering takes the current number
    // from the record at that place.
    renumberEntries(state);
    state.archiveChanged = true;
}

void renumberEntries(ArchiveState& state) {
    std::uint16_t number = 0;
    for (auto& record : state.entryIndex) {
        record.number = ++number;
        std::string digits = std::to_string(number);
        // Padding to four columns keeps the rest of the line in place: 7 becomes three blanks and
        // "7".
        if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
        record.displayLine.replace(0, std::min<std::size_t>(4, record.displayLine.size()), digits.substr(0, 4));
    }
    // The current entry keeps its record; its number is the record's new one.
    if (state.currentIndex < state.entryIndex.size()) {
        state.currentNumber = state.entryIndex[state.currentIndex].number;
        state.display.number = std::to_string(state.currentNumber);
    }
}

}  // namespace snibox
