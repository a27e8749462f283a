/*
 * Matches names against "*" and "?" in one loop, without recursion: only the latest star is
 * remembered, and a mismatch lets it take one more character.
 */
#include "platform/wildcard.h"

#include "platform/text_case.h"

namespace snibox {

bool matchesWildcard(std::string_view pattern, std::string_view name) {
    // "*.*" means every file, also those without a dot, as it always did.
    if (pattern == "*.*") return true;
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || asciiUpper(pattern[p]) == asciiUpper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // "*ab" against "aab": 'b' fails at the second 'a', so the star takes the first 'a'
            // and "ab" is tried from there.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace snibox
