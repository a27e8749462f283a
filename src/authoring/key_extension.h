#pragma once
// Extending an entry's search keys by one word of its text.
#include <string>
#include <string_view>

#include "platform/codepage437.h"

namespace snibox {

enum class KeyExtensionKind {
    Extended,          // keys holds the extended list
    NoWord,            // nothing at the cursor
    TooShort,          // no letter run of four or more
    NoRoom,            // the keys would grow beyond 68 characters with it
    AlreadyContained,  // the word's key form stands in the keys already (also inside a key)
};

struct KeyExtension {
    KeyExtensionKind kind;
    Cp437Text keys;  // the new keys when extended, else the old ones
};

// The most the keys may hold before a word is added; the comma brings them to 69 at most.
inline constexpr std::size_t kExtensibleKeysLimit = 68;

// keys extended by the key form of word (which may make several keys of one word, such
// as "Write_Line2"), or why not.
KeyExtension extendKeys(Cp437View keys, Cp437View word);

}  // namespace snibox
