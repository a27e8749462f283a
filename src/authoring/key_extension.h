#pragma once
// Extending an entry's search keys by one word of its text.
#include <string>
#include <string_view>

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
    std::string keys;  // the new keys when extended, else the old ones
};

// The most the keys may hold before a word is added; the comma brings them to 69 at most.
inline constexpr std::size_t kExtensibleKeysLimit = 68;

// keys extended by the key form of word (which may make several keys of one word, such
// as "Write_Line2"), or why not.
KeyExtension extendKeys(std::string_view keys, std::string_view word);

}  // namespace snibox
