#pragma once
// Keys by name ("F6", "Alt+X", "Shift+Ins", "Ctrl+K", "b", "ä") and back, and the one
// place that knows which 16-bit code a key gets with which modifiers held. The input
// parser, the headless backend and the tests all build their keys here, so a key reads
// the same whichever way it arrives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/input_event.h"

namespace snibox::ui {

// The keys that are not characters.
enum class NamedKey : std::uint8_t {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Enter,
    Esc,
    Tab,
    Backspace,
    Space,
    Up,
    Down,
    Left,
    Right,
    PgUp,
    PgDn,
    Home,
    End,
    Ins,
    Del,
    GreyPlus,
    GreyMinus,
    GreyStar,
    GreySlash,
    GreyEnter,
};

// The code of a named key with these kb::Modifier bits held (Ctrl+F5 -> 0x6200,
// Shift+Ins -> 0x0500, Shift+Up -> 0x4800 with Shift). Where several modifiers are held,
// Alt decides before Ctrl, Ctrl before Shift; the modifiers are kept as given.
KeyInput namedKeyInput(NamedKey key, std::uint8_t modifiers = 0);

// A typed code-page-437 character with modifiers: Alt+letter 0x2D00 style codes,
// Ctrl+letter the control codes, otherwise the character with its key's scan code,
// marked as typed text (also the glyphs of 0x01..0x1F).
KeyInput characterKeyInput(std::uint8_t cp437, std::uint8_t modifiers = 0);

// "Ctrl+F5", "Shift+Tab", "Grey+", "Alt+X", "B", "ä" (UTF-8, turned into code page 437).
// Modifier prefixes (Ctrl+, Alt+, Shift+) and key names are matched without regard to
// case; a single character is taken as it is ("B" and "b" differ). A single character
// that code page 437 lacks gives the unhandled key (code kb::kNoKey), as typing it in the
// terminal does. nullopt for a name that is not a key.
std::optional<KeyInput> parseKeyName(std::string_view name);

// The name of a key for messages and the gallery ("Ctrl+F5", "Alt+X", "ä" in UTF-8);
// codes without a name are shown in hex ("0x1234").
std::string keyName(const KeyInput& key);

}  // namespace snibox::ui
