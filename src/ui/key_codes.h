#pragma once
// The classic 16-bit key codes: scan code in the high byte, character in the low byte.
// Every key binding of the program is a table of these values.
#include <cstdint>

namespace snibox::kb {

using KeyCode = std::uint16_t;

// Modifier bits delivered with every key and mouse event (the keyboard's shift state).
enum Modifier : std::uint8_t {
    kShift = 0x03,  // either Shift key
    kRightShift = 0x01,
    kLeftShift = 0x02,
    kCtrl = 0x04,
    kAlt = 0x08,
};

inline constexpr KeyCode kNoKey = 0x0000;
inline constexpr KeyCode kEsc = 0x011B;
inline constexpr KeyCode kEnter = 0x1C0D;
inline constexpr KeyCode kCtrlEnter = 0x1C0A;
inline constexpr KeyCode kTab = 0x0F09;
inline constexpr KeyCode kShiftTab = 0x0F00;
inline constexpr KeyCode kCtrlTab = 0x9400;
inline constexpr KeyCode kAltTab = 0xA500;
inline constexpr KeyCode kBack = 0x0E08;
inline constexpr KeyCode kCtrlBack = 0x0E7F;
inline constexpr KeyCode kAltBack = 0x0E00;
inline constexpr KeyCode kSpace = 0x3920;
inline constexpr KeyCode kAltSpace = 0x0200;

inline constexpr KeyCode kHome = 0x4700;
inline constexpr KeyCode kUp = 0x4800;
inline constexpr KeyCode kPgUp = 0x4900;
inline constexpr KeyCode kLeft = 0x4B00;
inline constexpr KeyCode kRight = 0x4D00;
inline constexpr KeyCode kEnd = 0x4F00;
inline constexpr KeyCode kDown = 0x5000;
inline constexpr KeyCode kPgDn = 0x5100;
inline constexpr KeyCode kIns = 0x5200;
inline constexpr KeyCode kDel = 0x5300;

inline constexpr KeyCode kCtrlLeft = 0x7300;
inline constexpr KeyCode kCtrlRight = 0x7400;
inline constexpr KeyCode kCtrlEnd = 0x7500;
inline constexpr KeyCode kCtrlPgDn = 0x7600;
inline constexpr KeyCode kCtrlHome = 0x7700;
inline constexpr KeyCode kCtrlPgUp = 0x8400;
inline constexpr KeyCode kCtrlUp = 0x8D00;
inline constexpr KeyCode kCtrlDown = 0x9100;
inline constexpr KeyCode kCtrlIns = 0x0400;
inline constexpr KeyCode kShiftIns = 0x0500;
inline constexpr KeyCode kCtrlDel = 0x0600;
inline constexpr KeyCode kShiftDel = 0x0700;

// The grey keys of the keypad, told apart in application keypad mode.
inline constexpr KeyCode kGreyMinus = 0x4A2D;
inline constexpr KeyCode kGreyPlus = 0x4E2B;
inline constexpr KeyCode kGreyStar = 0x372A;
inline constexpr KeyCode kGreySlash = 0xE02F;
inline constexpr KeyCode kGreyEnter = 0xE00D;

// F1..F10 are 0x3B00..0x4400; F11, F12 0x8500, 0x8600.
constexpr KeyCode functionKey(int n) {
    return n <= 10 ? static_cast<KeyCode>((0x3A + n) << 8) : static_cast<KeyCode>((0x85 + n - 11) << 8);
}
constexpr KeyCode shiftFunctionKey(int n) {
    return n <= 10 ? static_cast<KeyCode>((0x53 + n) << 8) : static_cast<KeyCode>((0x87 + n - 11) << 8);
}
constexpr KeyCode ctrlFunctionKey(int n) {
    return n <= 10 ? static_cast<KeyCode>((0x5D + n) << 8) : static_cast<KeyCode>((0x89 + n - 11) << 8);
}
constexpr KeyCode altFunctionKey(int n) {
    return n <= 10 ? static_cast<KeyCode>((0x67 + n) << 8) : static_cast<KeyCode>((0x8B + n - 11) << 8);
}

inline constexpr KeyCode kF1 = functionKey(1), kF2 = functionKey(2), kF3 = functionKey(3), kF4 = functionKey(4),
                         kF5 = functionKey(5), kF6 = functionKey(6), kF7 = functionKey(7), kF8 = functionKey(8),
                         kF9 = functionKey(9), kF10 = functionKey(10), kF11 = functionKey(11), kF12 = functionKey(12);

// Scan codes of the letter keys, A..Z, in the order of the alphabet.
inline constexpr std::uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Alt+letter: the letter's scan code, character 0 (Alt+X = 0x2D00).
constexpr KeyCode altLetter(char letter) {
    const int i = (letter >= 'a' ? letter - 'a' : letter - 'A');
    return static_cast<KeyCode>(kLetterScanCodes[i] << 8);
}
// Ctrl+letter: the letter's scan code and the control character (Ctrl+K = 0x250B).
constexpr KeyCode ctrlLetter(char letter) {
    const int i = (letter >= 'a' ? letter - 'a' : letter - 'A');
    return static_cast<KeyCode>((kLetterScanCodes[i] << 8) | (i + 1));
}
// Alt+digit: Alt+1..Alt+9 = 0x7800..0x8000, Alt+0 = 0x8100.
constexpr KeyCode altDigit(char digit) {
    return digit == '0' ? KeyCode{0x8100} : static_cast<KeyCode>((0x78 + digit - '1') << 8);
}
inline constexpr KeyCode kAltMinus = 0x8200;
inline constexpr KeyCode kAltEqual = 0x8300;

// The character of a key code (low byte), 0 for special keys.
constexpr std::uint8_t charOf(KeyCode code) { return static_cast<std::uint8_t>(code & 0xFF); }
constexpr std::uint8_t scanOf(KeyCode code) { return static_cast<std::uint8_t>(code >> 8); }

// For a plain character key (code page 437 byte): the code with the scan code of the
// key that types it where known (letters, digits, blank), else scan code 0.
KeyCode keyForCharacter(std::uint8_t ch);
// The letter (upper case) typed with Alt for an Alt+letter or Alt+digit code, else 0.
char altKeyLetter(KeyCode code);

}  // namespace snibox::kb
