#pragma once
// File-name wildcards ("*.SWG", "?pc", "*.*") matched without regard to ASCII case.
#include <string_view>

namespace snibox {

bool matchesWildcard(std::string_view pattern, std::string_view name);
bool hasWildcard(std::string_view text);

}  // namespace snibox
