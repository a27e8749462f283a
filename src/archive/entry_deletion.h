#pragma once
// Deleting and undeleting an entry of the open archive. A deleted entry stays in the
// index (shown with "-") until saving leaves it out.
#include <cstddef>
#include <vector>

#include "archive/open_archive.h"

namespace snibox {

enum class DeleteToggle {
    Deleted,    // the deleted flag was set
    Undeleted,  // the deleted flag was cleared
    Refused,    // the last undeleted entry keeps its place
};

struct DeleteToggleResult {
    DeleteToggle toggle = DeleteToggle::Refused;
    // Whether deleting may go on: false once a single undeleted entry is left.
    bool deleteAllowed = false;
    // What loading the entry that became current had to say.
    std::vector<ArchiveMessage> messages;
};

// Toggles the deleted flag of the record at the 0-based place and moves the current
// entry and the undeleted bounds along: an undeleted entry becomes current and widens
// the bounds; deleting moves on to a neighbour that is not deleted.
[[nodiscard]] DeleteToggleResult toggleDeleted(ArchiveState& state, std::size_t place);

// Number of records in the index without the deleted flag.
std::size_t undeletedCount(const ArchiveState& state);

}  // namespace snibox
