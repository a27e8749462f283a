#pragma once
// The one rule by which free text becomes a search-key list: upper-case words of at
// least four letters, joined by single commas ("GRAPHICS,MOUSE,ÄNDERN" in code page 437).
#include <string>
#include <string_view>

#include "platform/codepage437.h"

namespace snibox {

inline constexpr std::size_t kSearchKeyTextLimit = 255;

// The key list of a text. Letters a-z and the umlauts become upper case,
// everything else separates words; "FROM" is never a key; duplicates stay.
Cp437Text makeSearchKeys(Cp437View text);

// The text without its trailing blanks.
Cp437Text trimRight(Cp437View text);

}  // namespace snibox
