#pragma once
// What a backend delivers: keys (already translated to the classic 16-bit codes),
// mouse actions, pasted text, and changes of the terminal size.
#include <cstdint>
#include "platform/codepage437.h"
#include "ui/key_codes.h"

namespace snibox::ui {

struct KeyInput {
    kb::KeyCode code = kb::kNoKey;  // scan code << 8 | code-page-437 character
    std::uint8_t modifiers = 0;     // kb::Modifier bits held with the key
    // The key arrived as a typed character, not as a Ctrl key: "§" is code page 437's
    // 0x15 like Ctrl+U, but it is text wherever text is typed.
    bool typed = false;
};

enum class MouseAction : std::uint8_t { Down, Up, Move, WheelUp, WheelDown };

struct MouseInput {
    MouseAction action = MouseAction::Down;
    int x = 0;                 // screen column, 0-based
    int y = 0;                 // screen row, 0-based
    std::uint8_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle (held during Move/Down)
    std::uint8_t modifiers = 0;
    bool doubleClick = false;  // set by the event layer on a second Down soon after the first
};

struct InputEvent {
    // Terminate: the program is asked to end (SIGTERM, or the terminal hung up): it ends
    // as after its own quit command, without waiting for any answer.
    enum class Kind : std::uint8_t { Key, Mouse, Paste, Resize, Terminate } kind = Kind::Key;
    KeyInput key;
    MouseInput mouse;
    Cp437Text text;  // Paste: the pasted text, CR LF line ends
    int width = 0;   // Resize: the new size
    int height = 0;
};

}  // namespace snibox::ui
