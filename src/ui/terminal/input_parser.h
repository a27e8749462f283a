#pragma once
// Turns the bytes a terminal sends into input events: keys with the classic 16-bit codes
// and their modifiers, SGR mouse reports, bracketed pastes as text. Table-driven and of
// our own; it does not ask terminfo about keys, so it decodes the same bytes the same way
// under every TERM.
//
// Time is given, never read: feed() takes the bytes with the moment they arrived, and
// flush() tells the parser how late it is now. A lone ESC stays pending until either the
// next byte arrives (ESC x is Alt+X, ESC [ starts a sequence) or the ESC window has
// passed, when flush() turns it into the Esc key.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "ui/input_event.h"

namespace snibox::ui {

struct InputParserOptions {
    // How long a lone ESC (or an unfinished sequence) waits for the rest.
    int escapeWindowMs = 40;
    // How long a bracketed paste may pause before the text so far is delivered anyway
    // (a terminal that never sends the end marker must not swallow all later keys).
    int pasteWindowMs = 1000;
    // The terminal's erase character (termios VERASE). DEL is Backspace; 0x08 is Ctrl+H
    // (xterm's Ctrl+Backspace sends it too), unless the terminal's Backspace sends 0x08,
    // when 0x08 is Backspace.
    std::uint8_t eraseCharacter = 0x7F;
};

class InputParser {
public:
    explicit InputParser(InputParserOptions options = {});

    // The bytes that arrived at nowMs. Complete events are queued for next().
    void feed(std::string_view bytes, std::int64_t nowMs);
    // Resolves what has waited too long by nowMs (a lone ESC becomes Esc).
    void flush(std::int64_t nowMs);
    // The next decoded event, in order of arrival.
    std::optional<InputEvent> next();
    bool hasEvents() const { return !events_.empty(); }
    // When flush() should be called next at the latest; nullopt when nothing waits.
    std::optional<std::int64_t> deadline() const;

    // Replies the terminal sent to queries (device attributes, mode reports, the text
    // area size), consumed here so that they never turn into keys.
    int repliesSeen() const { return repliesSeen_; }
    // The size the terminal reported with CSI 8 ; rows ; columns t, if it did.
    std::optional<std::pair<int, int>> reportedSize() const { return reportedSize_; }

private:
    enum class Step { Done, NeedMore, Invalid };

    void parse(bool force);
    Step parseOne(std::size_t& pos, bool force);
    Step parseEscape(std::size_t& pos, bool force);
    Step parseCsi(std::size_t& pos, std::size_t start, bool force);
    Step parseSs3(std::size_t& pos, bool force);
    Step parseUtf8(std::size_t& pos, std::size_t start, bool force, std::uint8_t modifiers);
    Step parsePaste(std::size_t& pos, bool force);
    void controlCharacter(std::uint8_t byte, std::uint8_t extraModifiers);
    void csiSequence(std::string_view params, char intermediate, char final, char privateMarker);
    void mouseReport(const int* params, std::size_t count, char final);
    void keyFromCodePoint(char32_t code, std::uint8_t modifiers);
    void pushKey(const KeyInput& key);

    InputParserOptions options_;
    std::string pending_;           // bytes not yet decoded
    std::int64_t lastArrival_ = 0;  // the windows run from the last byte that came
    bool inPaste_ = false;
    std::string pasteText_;  // UTF-8 as received, converted when the paste ends
    std::uint8_t mouseButtons_ = 0;
    std::deque<InputEvent> events_;
    int repliesSeen_ = 0;
    std::optional<std::pair<int, int>> reportedSize_;
};

}  // namespace snibox::ui
