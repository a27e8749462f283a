#pragma once
// Entry numbers as typed on the command line: decimal digits naming an entry of the
// archive, from 1 to its count. Anything else is refused by name, never wrapped to 16 bits.
#include <cstddef>
#include <optional>
#include <string>

namespace snibox::cli {

// The number the argument names in an archive of count entries; nullopt with problem set
// (a message naming the argument) when it is not one of 1..count.
std::optional<std::size_t> entryNumber(const std::string& argument, std::size_t count, std::string& problem);

// Whether an argument in an option's place is a number with a sign ("-1"), which is a
// wrong entry number rather than an unknown option.
bool isSignedNumber(const std::string& argument);

}  // namespace snibox::cli
