#include "cli/entry_number.h"

namespace snibox::cli {

std::optional<std::size_t> entryNumber(const std::string& argument, std::size_t count, std::string& problem) {
    const std::string range = " (1.." + std::to_string(count) + ")";
    if (argument.empty() || argument.find_first_not_of("0123456789") != std::string::npos) {
        problem = "not an entry number: '" + argument + "'" + range;
        return std::nullopt;
    }
    // Leading zeros aside, more digits than any entry count has is out of range as it is,
    // before anything is converted.
    const std::size_t first = argument.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "0" : argument.substr(first);
    const std::size_t value = digits.size() > 5 ? 0 : std::stoul(digits);
    if (value < 1 || value > count) {
        problem = "entry " + argument + " does not exist" + range;
        return std::nullopt;
    }
    return value;
}

bool isSignedNumber(const std::string& argument) {
    return argument.size() > 1 && (argument[0] == '-' || argument[0] == '+') &&
           argument.find_first_not_of("0123456789", 1) == std::string::npos;
}

}  // namespace snibox::cli
