#include "archive/entry_deletion.h"
#include "archive/journal_records.h"
#include "archive_state_access.inl"

#include <algorithm>

namespace snibox {

namespace {

bool singleUndeletedLeft(const ArchiveState& state) {
    const bool boundsMeet = fieldsOf(state).currentNumber == fieldsOf(state).lastUndeleted &&
                            fieldsOf(state).currentNumber == fieldsOf(state).firstUndeleted;
    return boundsMeet || undeletedCount(state) <= 1;
}

// After deleting, the current entry must not be a deleted one: when the neighbour the
// bounds named does not exist (flags read from a file leave the bounds wide), the other
// direction is tried, moving its bound along.
void leaveDeletedEntry(ArchiveState& state, ArchiveOutcome& outcome) {
    const EntryRecord* current = state.currentRecord();
    if (!current || !hasFlag(*current, efDeleted)) return;
    outcome.tellAll(goToEntry(state, EntrySelector::PreviousUndeleted, true));
    current = state.currentRecord();
    if (current && hasFlag(*current, efDeleted)) outcome.tellAll(goToEntry(state, EntrySelector::NextUndeleted, true));
}

}  // namespace

std::size_t undeletedCount(const ArchiveState& state) {
    return static_cast<std::size_t>(std::count_if(fieldsOf(state).entryIndex.begin(),
                                                  fieldsOf(state).entryIndex.end(),
                                                  [](const EntryRecord& r) { return !hasFlag(r, efDeleted); }));
}

DeleteToggleResult toggleDeleted(ArchiveState& state, std::size_t place) {
    if (place >= fieldsOf(state).entryIndex.size()) return {DeleteToggle::Refused, !singleUndeletedLeft(state), {}};
    EntryRecord& record = fieldsOf(state).entryIndex[place];
    const std::uint16_t number = record.number;

    if (hasFlag(record, efDeleted)) {
        clearFlag(record, efDeleted);
        fieldsOf(state).currentNumber = number;
        fieldsOf(state).lastUndeleted = std::max(fieldsOf(state).lastUndeleted, number);
        fieldsOf(state).firstUndeleted = std::min(fieldsOf(state).firstUndeleted, number);
        // Undeleting is a change of its own: an entry that came deleted from the file
        // would otherwise stay deleted there.
        fieldsOf(state).archiveChanged = true;
        journalEntry(state, place);
        return {DeleteToggle::Undeleted, true, goToEntry(state, number).messages};
    }

    // The last undeleted entry cannot go: an archive needs one entry to be written.
    if (undeletedCount(state) <= 1) return {DeleteToggle::Refused, false, {}};
    setFlag(record, efDeleted);
    fieldsOf(state).currentNumber = number;
    fieldsOf(state).archiveChanged = true;
    journalEntry(state, place);
    ArchiveOutcome moved;
    if (number == fieldsOf(state).lastUndeleted)
        moved = goToEntry(state, EntrySelector::PreviousUndeleted, true);
    else if (number == fieldsOf(state).firstUndeleted)
        moved = goToEntry(state, EntrySelector::NextUndeleted, true);
    else
        moved = goToEntry(state, EntrySelector::NextUndeleted, false);
    leaveDeletedEntry(state, moved);
    return {DeleteToggle::Deleted, !singleUndeletedLeft(state), std::move(moved.messages)};
}

}  // namespace snibox
