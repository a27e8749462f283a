/*
 * Translates key codes into editor commands through four constant tables, one for plain keys and
 * one for each prefix. convertKey normalises the key, picks the table by the caller's keyState and
 * searches it from the top. The caller owns keyState and must hand the same variable in with the
 * next key, since it carries a prefix from one call to the other.
 */
#include "editor/ui/key_map.h"

#include <array>

#include "editor/ui/editor_commands.h"

namespace snibox::editor {

namespace {

// The detour through an unsigned byte keeps a negative char from spilling into the scan-code half
// of the key code.
constexpr kb::KeyCode ch(char c) { return static_cast<kb::KeyCode>(static_cast<std::uint8_t>(c)); }
// Gives the control character of an upper-case letter: 'A' becomes 1, 'K' becomes 11, 'Y' becomes
// 25.
constexpr kb::KeyCode ctrl(char letter) { return static_cast<kb::KeyCode>(letter - 'A' + 1); }

// Entries built with ctrl have scan code 0 and match by character, so ctrl('M') also covers
// another key that yields character 13. The kb:: entries need the exact key code.
constexpr std::array<KeyMapEntry, 37> kPlainKeys{{
    {ctrl('A'), cmWordLeft},    {ctrl('C'), cmPageDown},      {ctrl('D'), cmCharRight},      {ctrl('E'), cmLineUp},
    {ctrl('F'), cmWordRight},   {ctrl('G'), cmDelChar},       {ctrl('H'), cmBackSpace},      {ctrl('K'), kPrefixK},
    {ctrl('L'), cmSearchAgain}, {ctrl('M'), cmNewLine},       {ctrl('O'), kPrefixO},         {ctrl('Q'), kPrefixQ},
    {ctrl('R'), cmPageUp},      {ctrl('S'), cmCharLeft},      {ctrl('T'), cmDelWord},        {ctrl('U'), cmUndo},
    {ctrl('V'), cmInsMode},     {ctrl('X'), cmLineDown},      {ctrl('Y'), cmDelLine},        {kb::kLeft, cmCharLeft},
    {kb::kRight, cmCharRight},  {kb::kCtrlLeft, cmWordLeft},  {kb::kCtrlRight, cmWordRight}, {kb::kHome, cmLineStart},
    {kb::kEnd, cmLineEnd},      {kb::kUp, cmLineUp},          {kb::kDown, cmLineDown},       {kb::kPgUp, cmPageUp},
    {kb::kPgDn, cmPageDown},    {kb::kCtrlPgUp, cmTextStart}, {kb::kCtrlPgDn, cmTextEnd},    {kb::kIns, cmInsMode},
    {kb::kDel, cmDelChar},      {kb::kShiftIns, cmPaste},     {kb::kShiftDel, cmCut},        {kb::kCtrlIns, cmCopy},
    {kb::kCtrlDel, cmClear},
}};

// Letters in the three prefix tables must be upper case, because convertKey raises the typed
// character before it compares.
constexpr std::array<KeyMapEntry, 8> kQuickKeys{{
    {ch('A'), cmReplace},
    {ch('C'), cmTextEnd},
    {ch('D'), cmLineEnd},
    {ch('F'), cmFind},
    {ch('H'), cmDelStart},
    {ch('R'), cmTextStart},
    {ch('S'), cmLineStart},
    {ch('Y'), cmDelEnd},
}};

constexpr std::array<KeyMapEntry, 7> kBlockKeys{{
    {ch('B'), cmStartSelect},
    {ch('C'), cmPaste},
    {ch('H'), cmHideSelect},
    {ch('K'), cmCopy},
    {ch('R'), cmInsertFile},
    {ch('W'), cmWriteBlock},
    {ch('Y'), cmCut},
}};

constexpr std::array<KeyMapEntry, 3> kOptionKeys{{
    {ch('I'), cmIndentMode},
    {ch('R'), cmRightMargin},
    {ch('W'), cmToggleWordWrap},
}};

}  // namespace

// The spans refer to constants with static storage and stay valid for the whole run. Any state
// other than 1 to 3 selects the plain table.
std::span<const KeyMapEntry> keyMap(int keyState) {
    switch (keyState) {
        case 1: return kQuickKeys;
        case 2: return kBlockKeys;
        case 3: return kOptionKeys;
        default: return kPlainKeys;
    }
}

KeyConversion convertKey(kb::KeyCode code, std::uint8_t modifiers, std::uint8_t& keyState) {
    const std::uint8_t scan = kb::scanOf(code);
    // These scan codes run from Home to PgDn. Shift with the keypad's 7 may arrive as 0x4737;
    // clearing the low byte gives 0x4700, which is Home without a character, and the shift state
    // is left to mark the selection.
    if ((modifiers & kb::kShift) && scan >= 0x47 && scan <= 0x51) {
        code = static_cast<kb::KeyCode>(code & 0xFF00);
    }
    kb::KeyCode lookup = code;
    if (keyState != 0) {
        std::uint8_t c = kb::charOf(code);
        // Ctrl+K followed by B, b or Ctrl+B finds the same entry: Ctrl+B is 2, and 2 + 64 is 66,
        // the code of 'B'.
        if (c >= 1 && c <= 26) {
            c = static_cast<std::uint8_t>(c + 64);
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<std::uint8_t>(c - 'a' + 'A');
        }
        // Only the lookup uses the normalised character; result.key keeps the code as typed.
        lookup = static_cast<kb::KeyCode>((code & 0xFF00) | c);
    }
    const auto table = keyMap(keyState);
    // Reset after the table is chosen and before the search, so a prefix lasts for one key even if
    // that key matches nothing.
    keyState = 0;
    KeyConversion result;
    result.key = code;
    for (const KeyMapEntry& entry : table) {
        // Keys without a character yield 0 there, and the test for 0 keeps them from matching a
        // character entry.
        const bool match = kb::scanOf(entry.key) == 0
                               ? kb::charOf(lookup) != 0 && kb::charOf(lookup) == kb::charOf(entry.key)
                               : lookup == entry.key;
        if (!match) continue;
        if (entry.result >= kPrefixQ && entry.result <= kPrefixO) {
            // The low byte of a prefix value is its table number: 0xFF02 for Ctrl+K gives 2.
            keyState = static_cast<std::uint8_t>(entry.result - 0xFF00);
            result.kind = KeyConversion::Kind::Prefix;
        } else {
            result.kind = KeyConversion::Kind::Command;
            result.command = entry.result;
        }
        return result;
    }
    // Without a match the result stays Kind::Key, carrying the code with any Shift adjustment made
    // above.
    return result;
}

}  // namespace snibox::editor
