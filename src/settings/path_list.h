#pragma once
// The compiler's directory lists ("TPL_und_CFG-Pfad", "Include-Pfad", ...): directories
// each followed by ";", built by adding one chosen directory at a time.
#include <string>
#include <string_view>

namespace snibox {

enum class PathListAddition {
    Added,
    AlreadyListed,  // "Dieser Pfad ist bereits erfaßt!"
    TooLong,        // the list would not fit its INI value
    InvalidName,    // the name holds ";", which would split it into two entries
};

// Appends directory + ";" unless the directory is listed already or the list would grow
// beyond the room of a path setting. Names are compared as the system compares them,
// case included; only doubled and trailing "/" make no difference. The list is unchanged
// unless Added is returned.
PathListAddition addToPathList(std::string& list, std::string_view directory);

}  // namespace snibox
