#pragma once
// Texts with a hot letter between "~" pairs ("~B~eenden", "O~K~").
#include <cstdint>
#include "platform/codepage437.h"
#include "ui/key_codes.h"

namespace snibox::ui {

// The shown length of the text (without the "~").
inline int cstrLen(Cp437View text) {
    int n = 0;
    for (char c : text)
        if (c != '~') ++n;
    return n;
}

// The text without the "~".
inline Cp437Text stripTildes(Cp437View text) {
    Cp437Text out;
    for (char c : text)
        if (c != '~') out += c;
    return out;
}

// The hot letter, upper-cased (code page 437 umlauts too), or 0 when there is none.
std::uint8_t hotLetter(Cp437View text);
// The upper case of a code page 437 character (a..z and the umlauts).
std::uint8_t upperCp437(std::uint8_t ch);

// Does the key select this hot letter? Alt+letter always; the plain letter (either
// case) when plainAllowed.
bool matchesHotKey(std::uint8_t hot, kb::KeyCode code, bool plainAllowed);

}  // namespace snibox::ui
