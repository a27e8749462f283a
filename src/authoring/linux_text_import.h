#pragma once
// A source file from the Linux side for a new entry. A file that is valid UTF-8 and holds
// at least one character beyond ASCII is taken as UTF-8 and turned into code page 437
// (what the code page lacks becomes "?"); a file whose lines end in LF alone gets CR LF.
// Anything else, a code page 437 file or ASCII with CR LF, stays byte for byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace snibox {

struct ImportedText {
    std::string cp437;
    bool fromUtf8 = false;     // taken as UTF-8
    std::size_t replaced = 0;  // characters the code page lacks, now "?"
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

ImportedText importLinuxText(std::string_view bytes);

}  // namespace snibox
