/*
 * Reorders the entry index, sets the archive subject and clears entry flags, all in the shared
 * ArchiveState. These operations change the state first, set archiveChanged and call their journal
 * function last. renumberEntries does neither of the latter two, so they are left to its caller,
 * as in moveEntry.
 */
#include "archive/archive_operations.h"
#include "archive/journal_records.h"
#include "archive_state_access.inl"

#include <algorithm>

namespace snibox {

void moveEntry(ArchiveState& state, std::size_t from, std::size_t to) {
    auto& index = fieldsOf(state).entryIndex;
    // A place outside the index, or no move at all, returns before the archive counts as changed
    // or anything is journaled.
    if (from >= index.size() || to >= index.size() || from == to) return;
    const std::size_t current = fieldsOf(state).currentIndex;
    if (from < to) {
        // Rotates left by one: in A B C D, from 1 to 3 gives A C D B.
        std::rotate(index.begin() + static_cast<std::ptrdiff_t>(from),
                    index.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    index.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        // Rotates right by one: in A B C D, from 3 to 1 gives A D B C.
        std::rotate(index.begin() + static_cast<std::ptrdiff_t>(to),
                    index.begin() + static_cast<std::ptrdiff_t>(from),
                    index.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
    // The current record is the same record at its new place.
    if (current == from)
        fieldsOf(state).currentIndex = to;
    else if (from < to && current > from && current <= to)
        fieldsOf(state).currentIndex = current - 1;
    else if (to < from && current >= to && current < from)
        fieldsOf(state).currentIndex = current + 1;
    // Must follow the correction of currentIndex, because the current number is taken from the
    // record at that index.
    renumberEntries(state);
    fieldsOf(state).archiveChanged = true;
    journalMove(state, from, to);
}

void renumberEntries(ArchiveState& state) {
    std::uint16_t number = 0;
    for (auto& record : fieldsOf(state).entryIndex) {
        record.number = ++number;
        std::string digits = std::to_string(number);
        // Right-aligned in four columns: 7 gets three leading spaces. A longer number shows only
        // its first four digits, 12345 as 1234, while record.number stays whole.
        if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
        record.displayLine.replace(
            0, std::min<std::size_t>(4, record.displayLine.size()), Cp437View(digits).substr(0, 4));
    }
    // The current entry keeps its record; its number is the record's new one.
    if (fieldsOf(state).currentIndex < fieldsOf(state).entryIndex.size()) {
        fieldsOf(state).currentNumber = fieldsOf(state).entryIndex[fieldsOf(state).currentIndex].number;
        fieldsOf(state).display.number = Cp437Text(std::to_string(fieldsOf(state).currentNumber));
    }
}

// An empty text is still an answer and empties the subject; only a missing one leaves the state
// alone.
bool changeArchiveSubject(ArchiveState& state, const std::optional<Cp437Text>& entered) {
    if (!entered) return false;
    fieldsOf(state).archiveSubject = entered->substr(0, kArchiveSubjectCapacity);
    fieldsOf(state).archiveChanged = true;
    journalSubject(state);
    return true;
}

// Boxes 0x03 give efMarked, efExtracted and efExtractedEarlier; bits beyond the four boxes are
// ignored.
std::uint8_t storableFlagMask(std::uint8_t boxes) {
    std::uint8_t mask = 0;
    if (boxes & frMarked) mask |= efMarked;
    if (boxes & frExtracted) mask |= efExtracted | efExtractedEarlier;
    // The boxes say "C" and "?": each clears the flag it names.
    if (boxes & frCompiled) mask |= efCompiled;
    if (boxes & frFailed) mask |= efCompileFailed;
    return mask;
}

void resetStorableFlags(ArchiveState& state, const std::optional<FlagReset>& choice) {
    fieldsOf(state).archiveChanged = true;
    // Cancelling skips the clearing but still reaches the journal call.
    if (!choice) return journalFlags(state);
    const std::uint8_t mask = storableFlagMask(choice->boxes);
    for (auto& record : fieldsOf(state).entryIndex)
        if (choice->wholeIndex || record.number == fieldsOf(state).currentNumber) clearFlag(record, mask);
    journalFlags(state);
}

}  // namespace snibox
