/*
 * Turns what the user typed into a result's file name in two steps: the taken name first, then the
 * name on disk.
 */
#include "search/result_name.h"

#include <algorithm>

namespace snibox {

std::string takenResultName(std::string_view typed, std::string_view proposed) {
    if (typed < std::string_view("!")) return std::string(proposed);
    return std::string(typed.substr(0, kResultNameCapacity));
}

std::string resultFileName(std::string_view taken) {
    std::string name(taken);
    if (name.empty() || name.front() != '!') {
        // Cut to 7 first so that the added "!" makes 8: "abcdefgh" becomes "!abcdefg.SWG".
        name.resize(std::min(name.size(), kResultNameCapacity - 1));
        name.insert(name.begin(), '!');
    }
    return name + ".SWG";
}

}  // namespace snibox
