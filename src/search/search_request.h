#pragma once
// What the user asked for: a short text, where to look for it (the keys only, or keys
// and texts; the open archive or all archives) and what to do with marks found earlier.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage437.h"

namespace snibox {

inline constexpr std::size_t kSearchTextCapacity = 25;

enum class SearchCondition : std::uint8_t {
    New = 0,        // marks of earlier searches go first
    Extending = 1,  // marks stay, matches are added
    Narrowing = 2,  // only marked entries are tested; a mark stays where they match
};

struct SearchRequest {
    Cp437Text searchText;  // at most 25 characters, folded
    bool keysOnly = false;
    bool allFiles = false;
    SearchCondition condition = SearchCondition::New;
};

// The search text as the search uses it: only a..z become A..Z, every other byte
// (umlauts included) stays as typed.
Cp437Text foldSearchText(Cp437View typed);

// "Suche nach: " and the search text in double quotes : the title of the
// progress window and the description of a new result archive.
Cp437Text searchTitle(Cp437View searchText);

}  // namespace snibox
