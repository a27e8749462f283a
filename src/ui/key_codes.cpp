/*
 * Converts between characters and 16-bit key codes: keyForCharacter builds a code from the
 * scan-code tables, and altKeyLetter searches the letter table backwards.
 */
#include "ui/key_codes.h"

namespace snibox::kb {

namespace {
constexpr std::uint8_t kDigitScanCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
}

KeyCode keyForCharacter(std::uint8_t ch) {
    // Both cases share one scan code, so only the low byte differs: 'b' gives 0x3062, 'B' 0x3042.
    if (ch >= 'a' && ch <= 'z') return static_cast<KeyCode>((kLetterScanCodes[ch - 'a'] << 8) | ch);
    if (ch >= 'A' && ch <= 'Z') return static_cast<KeyCode>((kLetterScanCodes[ch - 'A'] << 8) | ch);
    if (ch >= '0' && ch <= '9') return static_cast<KeyCode>((kDigitScanCodes[ch - '0'] << 8) | ch);
    if (ch == ' ') return kSpace;
    return ch;
}

char altKeyLetter(KeyCode code) {
    if (charOf(code) != 0) return 0;
    const std::uint8_t scan = scanOf(code);
    for (int i = 0; i < 26; ++i)
        if (kLetterScanCodes[i] == scan) return static_cast<char>('A' + i);
    // Scan code 0x7D gives '1' + 5, so '6'.
    if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    return 0;
}

}  // namespace snibox::kb
