/*
 * Turns key names and characters with held modifiers into key codes, and codes back into names.
 * One table, kNamedKeys, serves both directions: namedKeyInput picks a column of a row by the
 * modifiers, and findNamedKey searches the columns for a code. parseKeyName strips the modifier
 * prefixes and then hands the rest to namedKeyInput or, for a single character, to
 * characterKeyInput. keyName tries the table first and then the letter, control and character
 * codes, with hex as the last resort. No state is kept between calls.
 */
#include "ui/key_names.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/codepage437.h"
#include "platform/text_case.h"

namespace snibox::ui {

namespace {

using kb::KeyCode;

// One named key: its name, and its codes plain, with Shift, with Ctrl and with Alt.
struct NamedKeyEntry {
    NamedKey key;
    std::string_view name;
    KeyCode plain, shift, ctrl, alt;
};

// Short forms that keep each table row on one line; they are constexpr because the table is.
constexpr KeyCode fk(int n) { return kb::functionKey(n); }
constexpr KeyCode sfk(int n) { return kb::shiftFunctionKey(n); }
constexpr KeyCode cfk(int n) { return kb::ctrlFunctionKey(n); }
constexpr KeyCode afk(int n) { return kb::altFunctionKey(n); }

// The rows must stand in the order of the NamedKey enumerators, because entryOf uses the
// enumerator as the index. A new key needs its row at the same place as in the enum, and the array
// size of 32 raised with it. Where a modifier makes no difference the code is repeated, as in the
// Shift column of Up.
constexpr std::array<NamedKeyEntry, 32> kNamedKeys = {{
    {NamedKey::F1, "F1", fk(1), sfk(1), cfk(1), afk(1)},
    {NamedKey::F2, "F2", fk(2), sfk(2), cfk(2), afk(2)},
    {NamedKey::F3, "F3", fk(3), sfk(3), cfk(3), afk(3)},
    {NamedKey::F4, "F4", fk(4), sfk(4), cfk(4), afk(4)},
    {NamedKey::F5, "F5", fk(5), sfk(5), cfk(5), afk(5)},
    {NamedKey::F6, "F6", fk(6), sfk(6), cfk(6), afk(6)},
    {NamedKey::F7, "F7", fk(7), sfk(7), cfk(7), afk(7)},
    {NamedKey::F8, "F8", fk(8), sfk(8), cfk(8), afk(8)},
    {NamedKey::F9, "F9", fk(9), sfk(9), cfk(9), afk(9)},
    {NamedKey::F10, "F10", fk(10), sfk(10), cfk(10), afk(10)},
    {NamedKey::F11, "F11", fk(11), sfk(11), cfk(11), afk(11)},
    {NamedKey::F12, "F12", fk(12), sfk(12), cfk(12), afk(12)},
    {NamedKey::Enter, "Enter", kb::kEnter, kb::kEnter, kb::kCtrlEnter, 0x1C00},
    {NamedKey::Esc, "Esc", kb::kEsc, kb::kEsc, kb::kEsc, 0x0100},
    {NamedKey::Tab, "Tab", kb::kTab, kb::kShiftTab, kb::kCtrlTab, kb::kAltTab},
    {NamedKey::Backspace, "Backspace", kb::kBack, kb::kBack, kb::kCtrlBack, kb::kAltBack},
    {NamedKey::Space, "Space", kb::kSpace, kb::kSpace, kb::kSpace, kb::kAltSpace},
    {NamedKey::Up, "Up", kb::kUp, kb::kUp, kb::kCtrlUp, 0x9800},
    {NamedKey::Down, "Down", kb::kDown, kb::kDown, kb::kCtrlDown, 0xA000},
    {NamedKey::Left, "Left", kb::kLeft, kb::kLeft, kb::kCtrlLeft, 0x9B00},
    {NamedKey::Right, "Right", kb::kRight, kb::kRight, kb::kCtrlRight, 0x9D00},
    {NamedKey::PgUp, "PgUp", kb::kPgUp, kb::kPgUp, kb::kCtrlPgUp, 0x9900},
    {NamedKey::PgDn, "PgDn", kb::kPgDn, kb::kPgDn, kb::kCtrlPgDn, 0xA100},
    {NamedKey::Home, "Home", kb::kHome, kb::kHome, kb::kCtrlHome, 0x9700},
    {NamedKey::End, "End", kb::kEnd, kb::kEnd, kb::kCtrlEnd, 0x9F00},
    {NamedKey::Ins, "Ins", kb::kIns, kb::kShiftIns, kb::kCtrlIns, 0xA200},
    {NamedKey::Del, "Del", kb::kDel, kb::kShiftDel, kb::kCtrlDel, 0xA300},
    {NamedKey::GreyPlus, "Grey+", kb::kGreyPlus, kb::kGreyPlus, 0x9000, 0x4E00},
    {NamedKey::GreyMinus, "Grey-", kb::kGreyMinus, kb::kGreyMinus, 0x8E00, 0x4A00},
    {NamedKey::GreyStar, "Grey*", kb::kGreyStar, kb::kGreyStar, 0x9600, 0x3700},
    {NamedKey::GreySlash, "Grey/", kb::kGreySlash, kb::kGreySlash, 0x9500, 0xA400},
    {NamedKey::GreyEnter, "GreyEnter", kb::kGreyEnter, kb::kGreyEnter, 0xE00A, 0xA600},
}};

// Other spellings accepted by parseKeyName.
struct Alias {
    // These spellings are for input only: keyName takes its names from kNamedKeys, so "Escape"
    // comes back as "Esc".
    std::string_view name;
    NamedKey key;
};
constexpr std::array<Alias, 12> kAliases = {{
    {"Escape", NamedKey::Esc},
    {"Return", NamedKey::Enter},
    {"BS", NamedKey::Backspace},
    {"PageUp", NamedKey::PgUp},
    {"PageDown", NamedKey::PgDn},
    {"Insert", NamedKey::Ins},
    {"Delete", NamedKey::Del},
    {"Gray+", NamedKey::GreyPlus},
    {"Gray-", NamedKey::GreyMinus},
    {"Gray*", NamedKey::GreyStar},
    {"Gray/", NamedKey::GreySlash},
    {"Grey-Enter", NamedKey::GreyEnter},
}};

// There is no range check, so the key has to be one of the enumerators.
const NamedKeyEntry& entryOf(NamedKey key) { return kNamedKeys[static_cast<std::size_t>(key)]; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return equalsIgnoringAsciiCase(a, b); }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// ASCII letters only: an "ä" in code page 437 is no letter here, so with Alt or Ctrl it gets the
// code of keyForCharacter.
bool isLetter(std::uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// The order is fixed whatever order was typed: "Shift+Ctrl+F5" is parsed and then named
// "Ctrl+Shift+F5".
void appendModifiers(std::string& out, std::uint8_t modifiers) {
    if (modifiers & kb::kCtrl) out += "Ctrl+";
    if (modifiers & kb::kAlt) out += "Alt+";
    if (modifiers & kb::kShift) out += "Shift+";
}

// The entry and the modifier column whose code is the key's, preferring a column whose
// modifiers the event carries (Shift+Up and Up share a code).
std::pair<const NamedKeyEntry*, std::uint8_t> findNamedKey(const KeyInput& key) {
    // The fallback: the first match whose modifier the event does not carry. It is returned only
    // if no later column or row matches better, and stays null when the code is not in the table.
    std::pair<const NamedKeyEntry*, std::uint8_t> found{nullptr, 0};
    for (const NamedKeyEntry& e : kNamedKeys) {
        const std::pair<KeyCode, std::uint8_t> columns[] = {
            {e.plain, 0}, {e.shift, kb::kShift}, {e.ctrl, kb::kCtrl}, {e.alt, kb::kAlt}};
        for (const auto& [columnCode, columnModifiers] : columns) {
            if (columnCode != key.code) continue;
            // The plain column needs no modifier and comes first in its row, so the code of Up
            // with Shift held matches there with nothing implied; keyName adds "Shift+" from the
            // event itself.
            const bool carried = columnModifiers == 0 || (key.modifiers & columnModifiers) != 0;
            if (carried) return {&e, columnModifiers};
            if (!found.first) found = {&e, columnModifiers};
        }
    }
    return found;
}
}  // namespace

KeyInput namedKeyInput(NamedKey key, std::uint8_t modifiers) {
    const NamedKeyEntry& e = entryOf(key);
    KeyCode code = e.plain;
    // Ins and Del with Ctrl or Shift keep their clipboard codes when Alt is held too:
    // Alt then sends copy, cut and paste to the system clipboard.
    const bool clipboardKey = (key == NamedKey::Ins || key == NamedKey::Del) && (modifiers & (kb::kCtrl | kb::kShift));
    // Alt+Shift+Ins skips this branch and ends with the Shift+Ins code, while its modifiers still
    // show Alt. Alt+Ins alone takes the Alt column, 0xA200.
    if ((modifiers & kb::kAlt) && !clipboardKey)
        code = e.alt;
    else if (modifiers & kb::kCtrl)
        code = e.ctrl;
    else if (modifiers & kb::kShift)
        code = e.shift;
    return KeyInput{code, modifiers};
}

KeyInput characterKeyInput(std::uint8_t ch, std::uint8_t modifiers) {
    // Alt is tested before Ctrl, so Ctrl+Alt+X gets the Alt+X code. A character without a special
    // code, such as Ctrl+5, falls through to the plain code below and keeps its modifiers.
    if (modifiers & kb::kAlt) {
        if (isLetter(ch)) return KeyInput{kb::altLetter(static_cast<char>(ch)), modifiers};
        if (ch >= '0' && ch <= '9') return KeyInput{kb::altDigit(static_cast<char>(ch)), modifiers};
        if (ch == '-') return KeyInput{kb::kAltMinus, modifiers};
        if (ch == '=') return KeyInput{kb::kAltEqual, modifiers};
        if (ch == ' ') return KeyInput{kb::kAltSpace, modifiers};
    } else if (modifiers & kb::kCtrl) {
        if (isLetter(ch)) return KeyInput{kb::ctrlLetter(static_cast<char>(ch)), modifiers};
    }
    // Shift alone still counts as typing; Ctrl, Alt or a zero character does not.
    const bool typed = (modifiers & (kb::kCtrl | kb::kAlt)) == 0 && ch != 0;
    return KeyInput{kb::keyForCharacter(ch), modifiers, typed};
}

std::optional<KeyInput> parseKeyName(std::string_view name) {
    std::uint8_t modifiers = 0;
    // Modifier prefixes; a "+" that is the last character is the key itself ("Alt++").
    for (;;) {
        // Each size test demands at least one character after the prefix. "Alt++" thus becomes Alt
        // and "+", while a bare "Ctrl+" is left whole and is rejected below as more than one
        // character. Prefixes may come in any order, and a repeated one sets the same bit again.
        if (name.size() > 5 && startsWithIgnoringCase(name, "Ctrl+")) {
            modifiers |= kb::kCtrl;
            name.remove_prefix(5);
        } else if (name.size() > 4 && startsWithIgnoringCase(name, "Alt+")) {
            modifiers |= kb::kAlt;
            name.remove_prefix(4);
        } else if (name.size() > 6 && startsWithIgnoringCase(name, "Shift+")) {
            modifiers |= kb::kShift;
            name.remove_prefix(6);
        } else {
            break;
        }
    }
    // Only an empty argument gets here empty, because a stripped prefix leaves something behind.
    if (name.empty()) return std::nullopt;
    // All names and aliases have at least two characters, so a lone "f" cannot match one and goes
    // on to the character path.
    for (const NamedKeyEntry& e : kNamedKeys)
        if (equalsIgnoringCase(name, e.name)) return namedKeyInput(e.key, modifiers);
    for (const Alias& a : kAliases)
        if (equalsIgnoringCase(name, a.name)) return namedKeyInput(a.key, modifiers);

    std::size_t pos = 0;
    const char32_t code = decodeUtf8(name, pos);
    // Exactly one character must use up the whole name, so "ab" is no key. The Unicode replacement
    // character U+FFFD is refused too.
    if (pos != name.size() || code == 0xFFFD) return std::nullopt;
    if (code < 0x20 || code == 0x7F) return std::nullopt;  // control characters have names
    const std::optional<std::uint8_t> cp437 = unicodeToCp437(code);
    if (!cp437) return KeyInput{kb::kNoKey, modifiers};
    return characterKeyInput(*cp437, modifiers);
}

std::string keyName(const KeyInput& key) {
    const KeyCode code = key.code;
    std::string out;
    if (code == kb::kNoKey) {
        appendModifiers(out, key.modifiers);
        return out + "(unknown)";
    }
    // A named key: the entry and the modifier column that give this code. The modifiers
    // the code implies are named even when the event did not carry them.
    const auto [best, implied] = findNamedKey(key);
    if (best) {
        // Joining the two sets with OR names a modifier once even if both the event and the code
        // give it. The code of Shift+F5 without any modifier bits still reads "Shift+F5".
        appendModifiers(out, static_cast<std::uint8_t>(key.modifiers | implied));
        return out + std::string(best->name);
    }

    const std::uint8_t ch = kb::charOf(code);
    std::uint8_t modifiers = key.modifiers;
    if (ch == 0) {
        // Codes without a character: Alt with a letter, minus or equals. Anything else drops
        // through to the hex form.
        const char letter = kb::altKeyLetter(code);
        if (letter != 0 || code == kb::kAltMinus || code == kb::kAltEqual) {
            appendModifiers(out, static_cast<std::uint8_t>(modifiers | kb::kAlt));
            out.push_back(letter != 0 ? letter : (code == kb::kAltMinus ? '-' : '='));
            return out;
        }
    } else if (ch >= 1 && ch <= 26 && kb::ctrlLetter(static_cast<char>('A' + ch - 1)) == code) {
        // The test above compares the whole code and not only the character, which tells Ctrl+K
        // (character 11, 'A' + 10) from the same character on another key.
        appendModifiers(out, static_cast<std::uint8_t>(modifiers | kb::kCtrl));
        out.push_back(static_cast<char>('A' + ch - 1));
        return out;
    } else if (ch >= 0x20 || kb::scanOf(code) == 0) {
        // A character below 0x20 gets here only without a scan code and is shown as its glyph;
        // with a scan code it is shown in hex.
        appendModifiers(out, modifiers);
        appendUtf8(out, cp437ToUnicode(ch));
        return out;
    }
    // "0x", four digits and the terminator take 7 of the 8 bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(code));
    appendModifiers(out, modifiers);
    return out + hex;
}

}  // namespace snibox::ui
