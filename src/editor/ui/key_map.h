#pragma once
// The editor's four key tables (no prefix, after Ctrl+Q, after Ctrl+K, after Ctrl+O) and
// the conversion of a key event into an editor command or a pending prefix.
#include <cstdint>
#include <span>

#include "ui/key_codes.h"

namespace snibox::editor {

// A table entry: with scan code 0 it matches every key that produces its character,
// otherwise only that exact key code.
struct KeyMapEntry {
    kb::KeyCode key;
    std::uint16_t result;  // a command, or one of the prefixes below
};

inline constexpr std::uint16_t kPrefixQ = 0xFF01;
inline constexpr std::uint16_t kPrefixK = 0xFF02;
inline constexpr std::uint16_t kPrefixO = 0xFF03;

// The table used while keyState is 0 (none), 1 (Ctrl+Q), 2 (Ctrl+K) or 3 (Ctrl+O).
std::span<const KeyMapEntry> keyMap(int keyState);

struct KeyConversion {
    enum class Kind { Key, Prefix, Command } kind = Kind::Key;
    kb::KeyCode key = kb::kNoKey;  // the key as it goes on (Kind::Key)
    std::uint16_t command = 0;     // Kind::Command
};

// Converts one key: while a Shift key is held the cursor-block and keypad keys lose their
// character; after a prefix the character is normalised (control characters to their
// letters, lower to upper case) for the lookup. keyState is the pending prefix on entry
// and the new one on return.
KeyConversion convertKey(kb::KeyCode code, std::uint8_t modifiers, std::uint8_t& keyState);

}  // namespace snibox::editor
