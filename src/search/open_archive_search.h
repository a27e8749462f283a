#pragma once
// The search in the open archive: matching entries get the mark flag; nothing is
// written to disk. Three passes over the index in list order (deleted entries too):
// the keys, then the texts unless only keys are asked for, then, when narrowing, the
// marks of entries that did not match go.
#include <cstdint>

#include "search/search_request.h"

namespace snibox {

class ArchiveState;

enum class OpenSearchOutcome : std::uint8_t {
    Found,            // hitCount entries matched
    NoneFound,        // "In diesem Archiv ist kein passender Eintrag vorhanden."
    NoMarkedMatched,  // narrowing found nothing: no marks are left
};

struct OpenSearchResult {
    OpenSearchOutcome outcome = OpenSearchOutcome::NoneFound;
    std::uint32_t hitCount = 0;  // an already marked entry whose keys match counts again
};

// Runs the passes and recomputes the first and last marked entry. The texts are read
// into buffers of the search's own; the text buffer with the current entry's text is
// left alone. Raises IoError when an entry's data cannot be read, std::bad_alloc when
// not even one text buffer can be had.
OpenSearchResult searchOpenArchive(ArchiveState& state, const SearchRequest& request);

}  // namespace snibox
