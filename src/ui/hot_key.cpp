/*
 * Finds the marked letter of a text and compares it with a key. hotLetter() returns it in upper
 * case and matchesHotKey() relies on that, folding the typed character the same way so that "b"
 * and "B" both match.
 */
#include "ui/hot_key.h"

namespace snibox::ui {

std::uint8_t upperCp437(std::uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<std::uint8_t>(ch - 'a' + 'A');
    switch (ch) {
        case 0x84: return 0x8E;  // ä
        case 0x94: return 0x99;  // ö
        case 0x81: return 0x9A;  // ü
        case 0x82: return 0x90;  // é
        case 0x86: return 0x8F;  // å
        case 0x91: return 0x92;  // æ
        case 0xA4: return 0xA5;  // ñ
        case 0x87: return 0x80;  // ç
        default: return ch;
    }
}

std::uint8_t hotLetter(Cp437View shown) {
    const std::string_view text = shown.bytes();
    const auto p = text.find('~');
    // A "~" at the very end marks nothing; the 0 is refused by matchesHotKey().
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    return upperCp437(static_cast<std::uint8_t>(text[p + 1]));
}

bool matchesHotKey(std::uint8_t hot, kb::KeyCode code, bool plainAllowed) {
    if (hot == 0) return false;
    const char alt = kb::altKeyLetter(code);
    if (alt != 0) return static_cast<std::uint8_t>(alt) == hot;
    if (!plainAllowed) return false;
    // Special keys have character 0 and Ctrl+letter a value below 0x20, so neither counts as a
    // plain letter.
    const std::uint8_t ch = kb::charOf(code);
    return ch >= 0x20 && upperCp437(ch) == hot;
}

}  // namespace snibox::ui
