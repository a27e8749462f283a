#pragma once
// The events that travel through the view tree: keys, mouse actions, commands and
// broadcasts. A view that acts on an event clears it (clearEvent), which also records
// who handled it.
#include <cstdint>
#include "platform/codepage437.h"
#include "ui/key_codes.h"
#include "ui/screen_buffer.h"

namespace snibox::ui {

class View;

using CommandId = std::uint16_t;

// Event kinds (bits, so that masks can combine them).
enum EventKind : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,  // repeated while a button is held still
    evMouseWheel = 0x0010,
    evKeyDown = 0x0020,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = 0x001F,
    evKeyboard = 0x0020,
    evMessage = 0xFF00,
    evPositional = evMouse,              // routed to the view under the mouse
    evFocused = evKeyboard | evCommand,  // routed along the focus chain
};

// The mouse buttons in MouseEvent::buttons.
enum MouseButton : std::uint8_t { mbLeft = 0x01, mbRight = 0x02, mbMiddle = 0x04 };

struct MouseEvent {
    Point where;                 // screen coordinates
    std::uint8_t buttons = 0;    // held buttons (MouseButton bits)
    std::uint8_t modifiers = 0;  // kb::Modifier bits
    bool doubleClick = false;    // a second press soon after the first at the same place
    int wheel = 0;               // evMouseWheel: -1 away from the user (up), +1 towards (down)
};

struct KeyEvent {
    kb::KeyCode code = kb::kNoKey;  // scan code << 8 | code-page-437 character
    std::uint8_t modifiers = 0;     // kb::Modifier bits held with the key
    // Text the key delivers: the typed character for a character key,
    // the whole text for a paste (code kb::kNoKey, CR LF line ends), empty otherwise.
    Cp437Text text;

    std::uint8_t charCode() const { return kb::charOf(code); }
    bool isPaste() const { return code == kb::kNoKey && !text.empty(); }
    // A typed character whose code page 437 byte is a control code ("§" 0x15, "♥" 0x03):
    // text, never the Ctrl key with the same byte.
    bool isTypedGlyph() const { return !isPaste() && text.size() == 1 && charCode() != 0 && charCode() < 0x20; }
};

struct MessageEvent {
    CommandId command = 0;
    void* infoPtr = nullptr;     // the sender, or the object the message is about
    std::int64_t infoValue = 0;  // a number that goes with the message
};

struct Event {
    std::uint16_t what = evNothing;
    MouseEvent mouse;
    KeyEvent key;
    MessageEvent message;

    static Event command(CommandId cmd, void* info = nullptr, std::int64_t value = 0) {
        Event e;
        e.what = evCommand;
        e.message = {cmd, info, value};
        return e;
    }
    static Event broadcast(CommandId cmd, void* info = nullptr, std::int64_t value = 0) {
        Event e;
        e.what = evBroadcast;
        e.message = {cmd, info, value};
        return e;
    }
    static Event keyDown(kb::KeyCode code, std::uint8_t modifiers = 0) {
        Event e;
        e.what = evKeyDown;
        e.key.code = code;
        e.key.modifiers = modifiers;
        if (kb::charOf(code) >= 0x20 && code != kb::kBack && code != kb::kCtrlBack)
            e.key.text = Cp437Text(1, static_cast<char>(kb::charOf(code)));
        return e;
    }
    bool isKey(kb::KeyCode code) const { return what == evKeyDown && key.code == code; }
    bool isCommand(CommandId cmd) const { return what == evCommand && message.command == cmd; }
    bool isBroadcast(CommandId cmd) const { return what == evBroadcast && message.command == cmd; }
};

}  // namespace snibox::ui
