#pragma once
// The name proposed for an extracted entry that declares no unit or program: the base
// name NextExpandName, counted up like an odometer while a source file of that name
// exists in the export directory.
#include <string>
#include <string_view>

namespace snibox {

inline constexpr std::string_view kFallbackExpandName = "DOOFI000";

// The first of name, name+1, ... (counting up from the last character; a letter the
// carry reaches becomes "1") for which exportDir/<name>.pas does not exist, names
// differing only in case counting as the same. A name shorter than 2 characters, or one
// whose carry reached the first character, gives way to "DOOFI000", counted on the same
// way. Examples: ABC -> AB1, SWAG0009 -> SWAG0010, DOOFI999 -> DOOF1000 (each existing).
std::string nextDefaultName(std::string_view name, const std::string& exportDir);

}  // namespace snibox
