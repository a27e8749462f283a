#pragma once
// The names of the all-archives search's results: "~.SWG" while it runs, then a name
// beginning with "!" (result archives are never scanned, so results do not feed later
// searches).
#include <string>
#include <string_view>

namespace snibox {

inline constexpr std::string_view kRunningResultName = "~.SWG";
inline constexpr std::string_view kProposedResultName = "!grepswg";
inline constexpr std::size_t kResultNameCapacity = 8;

// The name the user typed, as the naming dialog takes it: a name that sorts before "!"
// (empty, or beginning with a blank or a control character) becomes the proposed one.
std::string takenResultName(std::string_view typed, std::string_view proposed = kProposedResultName);
// The file name of a taken name: "!" and the first 7 characters when it does not begin
// with "!", then ".SWG".
std::string resultFileName(std::string_view taken);

}  // namespace snibox
