/*
 * Turns the byte stream of a terminal into key, mouse and paste events. feed() appends to pending_
 * and parse() takes complete sequences off its front, leaving an unfinished one for the next
 * bytes. As a lone ESC may be a key or the start of a sequence, deadline() says how long to wait;
 * flush() then parses with force, which settles what is left. Events queue in events_ until next()
 * takes them. The parser reads no clock, so feed() and flush() need times from the same one.
 */
#include "ui/terminal/input_parser.h"

#include <array>

#include "platform/codepage437.h"
#include "ui/key_names.h"
#include "ui/pasted_text.h"

namespace snibox::ui {

namespace {

// The matching start, CSI 200 ~, is recognised in parseCsi().
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Longer control sequences than this are garbage (or an attack): dropped.
constexpr std::size_t kMaxSequence = 64;
// Further parameters are read but not stored.
constexpr std::size_t kMaxParams = 8;

// The key of CSI n ~ by n (VT220 style, as xterm, tmux and screen send them).
struct TildeKey {
    int number;
    NamedKey key;
};
// Numbers not listed, such as 16 and 22, reach the application as kNoKey events.
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, NamedKey::Home}, {2, NamedKey::Ins},  {3, NamedKey::Del},  {4, NamedKey::End},  {5, NamedKey::PgUp},
    {6, NamedKey::PgDn}, {7, NamedKey::Home}, {8, NamedKey::End},  {11, NamedKey::F1},  {12, NamedKey::F2},
    {13, NamedKey::F3},  {14, NamedKey::F4},  {15, NamedKey::F5},  {17, NamedKey::F6},  {18, NamedKey::F7},
    {19, NamedKey::F8},  {20, NamedKey::F9},  {21, NamedKey::F10}, {23, NamedKey::F11}, {24, NamedKey::F12},
}};

// The key of CSI [1;m] letter and of SS3 letter.
struct LetterKey {
    char final;
    NamedKey key;
};
// Both csiSequence() and parseSs3() search this table, so a new letter takes effect in both forms.
constexpr std::array<LetterKey, 10> kLetterKeys = {{
    {'A', NamedKey::Up},
    {'B', NamedKey::Down},
    {'C', NamedKey::Right},
    {'D', NamedKey::Left},
    {'H', NamedKey::Home},
    {'F', NamedKey::End},
    {'P', NamedKey::F1},
    {'Q', NamedKey::F2},
    {'R', NamedKey::F3},
    {'S', NamedKey::F4},
}};

// The application keypad (after ESC =): SS3 letter -> grey key, or the character the key
// types (digits and the decimal point arrive as text, as with Num Lock on).
struct KeypadKey {
    char final;
    // When this is set, character is not used; when it is empty, character is sent as a typed key.
    std::optional<NamedKey> key;
    char character;
};
// parseSs3() looks here after kLetterKeys, so a letter present in both would be taken from that
// table.
constexpr std::array<KeypadKey, 18> kKeypadKeys = {{
    {'k', NamedKey::GreyPlus, 0},
    {'m', NamedKey::GreyMinus, 0},
    {'j', NamedKey::GreyStar, 0},
    {'o', NamedKey::GreySlash, 0},
    {'M', NamedKey::GreyEnter, 0},
    {'n', std::nullopt, '.'},
    {'l', std::nullopt, ','},
    {'X', std::nullopt, '='},
    {'p', std::nullopt, '0'},
    {'q', std::nullopt, '1'},
    {'r', std::nullopt, '2'},
    {'s', std::nullopt, '3'},
    {'t', std::nullopt, '4'},
    {'u', std::nullopt, '5'},
    {'v', std::nullopt, '6'},
    {'w', std::nullopt, '7'},
    {'x', std::nullopt, '8'},
    {'y', std::nullopt, '9'},
}};

// Keys of the kitty keyboard protocol above the Unicode range we map: the keypad.
struct KittyKey {
    char32_t code;
    std::optional<NamedKey> key;
    char character;
};
// These codes lie in Unicode's private use area, so keyFromCodePoint() looks here before it tries
// the code page.
constexpr std::array<KittyKey, 17> kKittyKeys = {{
    {57399, std::nullopt, '0'},
    {57400, std::nullopt, '1'},
    {57401, std::nullopt, '2'},
    {57402, std::nullopt, '3'},
    {57403, std::nullopt, '4'},
    {57404, std::nullopt, '5'},
    {57405, std::nullopt, '6'},
    {57406, std::nullopt, '7'},
    {57407, std::nullopt, '8'},
    {57408, std::nullopt, '9'},
    {57409, std::nullopt, '.'},
    {57410, NamedKey::GreySlash, 0},
    {57411, NamedKey::GreyStar, 0},
    {57412, NamedKey::GreyMinus, 0},
    {57413, NamedKey::GreyPlus, 0},
    {57414, NamedKey::GreyEnter, 0},
    {57415, std::nullopt, '='},
}};

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta); Meta counts as Alt.
std::uint8_t modifiersOf(int parameter) {
    // A missing modifier arrives as 1 and gives none. Parameter 6 gives bits 5, which is Shift and
    // Ctrl.
    if (parameter < 2) return 0;
    const int bits = parameter - 1;
    std::uint8_t m = 0;
    if (bits & 1) m |= kb::kShift;
    if (bits & (2 | 8)) m |= kb::kAlt;
    if (bits & 4) m |= kb::kCtrl;
    return m;
}

// The three ranges do not overlap, and control characters, ESC and bytes from 0x80 up are in none
// of them, so such a byte ends a sequence as invalid.
bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// Splits "1;5" (sub-parameters after ':' ignored) into numbers; an empty field is -1.
std::size_t splitParameters(std::string_view text, std::array<int, kMaxParams>& out) {
    // For example, ";5" gives -1 and 5, and "1;5:3" gives 1 and 5.
    std::size_t count = 0;
    int value = -1;
    bool inSub = false;
    for (char c : text) {
        if (c == ';') {
            if (count < kMaxParams) out[count++] = value;
            value = -1;
            inSub = false;
        } else if (c == ':') {
            inSub = true;
        } else if (c >= '0' && c <= '9' && !inSub) {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            // Capping at the highest Unicode code point after each digit keeps the next
            // multiplication far from int overflow, however many digits come.
            if (value > 0x10FFFF) value = 0x10FFFF;
        }
    }
    // The last field has no ';' behind it and is stored here: "1;" gives 1 and -1, while an empty
    // text gives no parameters.
    if (count < kMaxParams && (!text.empty() || count > 0)) out[count++] = value;
    return count;
}

// Judges by the lead byte alone. 0 means that the byte cannot start a multi-byte character, as
// with a stray continuation byte.
int utf8Length(std::uint8_t lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

InputParser::InputParser(InputParserOptions options) : options_(options) {}

void InputParser::feed(std::string_view bytes, std::int64_t nowMs) {
    // An empty read returns before lastArrival_ is set, so it does not push the deadline back.
    if (bytes.empty()) return;
    lastArrival_ = nowMs;
    pending_.append(bytes);
    parse(false);
}

void InputParser::flush(std::int64_t nowMs) {
    // Before the deadline, or with nothing waiting, this does nothing, so it may be called at any
    // time.
    const std::optional<std::int64_t> due = deadline();
    if (due && nowMs >= *due) parse(true);
}

std::optional<InputEvent> InputParser::next() {
    if (events_.empty()) return std::nullopt;
    InputEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
}

std::optional<std::int64_t> InputParser::deadline() const {
    // The paste is tested first because its text has already moved to pasteText_: pending_ may be
    // empty while the end marker is still awaited. Both windows count from the last arrival, so
    // new bytes extend them.
    if (inPaste_) return lastArrival_ + options_.pasteWindowMs;
    if (!pending_.empty()) return lastArrival_ + options_.escapeWindowMs;
    return std::nullopt;
}

void InputParser::parse(bool force) {
    std::size_t pos = 0;
    while (pos < pending_.size()) {
        const std::size_t before = pos;
        const Step step = inPaste_ ? parsePaste(pos, force) : parseOne(pos, force);
        if (step == Step::NeedMore) {
            if (!inPaste_) pos = before;  // a paste keeps what it took; a sequence waits whole
            break;
        }
        if (pos == before) ++pos;  // never stall on a byte
    }
    // The bytes are removed only after the loop, since the parse functions work with offsets into
    // pending_.
    pending_.erase(0, pos);
    // The loop does not run when pending_ is empty, so a paste whose text was all taken earlier is
    // delivered here.
    if (force && inPaste_) {  // a paste whose end never came: deliver what there is
        std::size_t start = 0;
        parsePaste(start, true);
        pending_.clear();
    }
}

InputParser::Step InputParser::parseOne(std::size_t& pos, bool force) {
    const auto byte = static_cast<std::uint8_t>(pending_[pos]);
    if (byte == 0x1B) return parseEscape(pos, force);
    if (byte < 0x20 || byte == 0x7F) {
        controlCharacter(byte, 0);
        ++pos;
        return Step::Done;
    }
    if (byte < 0x80) {
        pushKey(characterKeyInput(byte, 0));
        ++pos;
        return Step::Done;
    }
    return parseUtf8(pos, pos, force, 0);
}

InputParser::Step InputParser::parseEscape(std::size_t& pos, bool force) {
    // Nothing follows the ESC yet. It becomes the Esc key only when forced; until then the next
    // bytes may make it a sequence.
    if (pos + 1 >= pending_.size()) {
        if (!force) return Step::NeedMore;
        pushKey(namedKeyInput(NamedKey::Esc));
        ++pos;
        return Step::Done;
    }
    const auto c = static_cast<std::uint8_t>(pending_[pos + 1]);
    if (c == '[') return parseCsi(pos, pos + 2, force);
    if (c == 'O') return parseSs3(pos, force);
    if (c == 0x1B) {
        // Esc pressed twice: the first is Esc, the second may start something.
        pushKey(namedKeyInput(NamedKey::Esc));
        // Only the first ESC is consumed, so ESC ESC [ A gives Esc and then Up.
        ++pos;
        return Step::Done;
    }
    // ESC-prefix Alt (the terminal sends ESC for Meta).
    if (c < 0x20 || c == 0x7F) {
        controlCharacter(c, kb::kAlt);
        pos += 2;
        return Step::Done;
    }
    // '[' and 'O' were taken above, so Alt with either of these is reported by parseCsi() or
    // parseSs3() when nothing follows.
    if (c < 0x80) {
        pushKey(characterKeyInput(c, kb::kAlt));
        pos += 2;
        return Step::Done;
    }
    // pos still stands on the ESC, so if the character is incomplete both wait together and Alt is
    // not lost.
    return parseUtf8(pos, pos + 1, force, kb::kAlt);
}

// Here pos is at the ESC and start is behind the '['. The scan uses its own index and leaves pos
// alone while more bytes are needed, so the sequence is read again from its beginning. ESC [ 1 ; 5
// C has the parameters "1;5" and the final byte C, which makes Ctrl+Right.
InputParser::Step InputParser::parseCsi(std::size_t& pos, std::size_t start, bool force) {
    std::size_t i = start;
    char marker = 0;
    if (i < pending_.size() && (pending_[i] == '<' || pending_[i] == '=' || pending_[i] == '>' || pending_[i] == '?'))
        marker = pending_[i++];
    const std::size_t paramsStart = i;
    while (i < pending_.size() && isParameterByte(pending_[i])) ++i;
    const std::size_t paramsEnd = i;
    char intermediate = 0;
    while (i < pending_.size() && isIntermediateByte(pending_[i])) intermediate = pending_[i++];
    if (i >= pending_.size()) {
        // This applies only while no final byte has come; without it a stream of parameter bytes
        // would make pending_ grow without end.
        if (i - pos > kMaxSequence) {
            pos = i;  // an endless sequence: dropped
            return Step::Invalid;
        }
        if (!force) return Step::NeedMore;
        if (i == start) {
            // ESC [ alone: Alt+[
            pushKey(characterKeyInput('[', kb::kAlt));
        }
        pos = i;  // an unfinished sequence is dropped
        return Step::Done;
    }
    const char final = pending_[i];
    // An ESC in the middle of a sequence ends up here and starts a new one. pos has moved past the
    // old start, so parse() does not skip this byte.
    if (!isFinalByte(final)) {
        pos = i;  // not a control sequence: drop what was read, go on with this byte
        return Step::Invalid;
    }
    const std::string_view params(pending_.data() + paramsStart, paramsEnd - paramsStart);
    // '[' is itself in the range of final bytes, so this form must be caught before the sequence
    // counts as complete.
    if (final == '[' && marker == 0 && params.empty() && intermediate == 0) {
        // The Linux console's F1..F5: ESC [ [ A..E.
        if (i + 1 >= pending_.size()) {
            if (!force) return Step::NeedMore;
            pos = i + 1;
            return Step::Done;
        }
        const char k = pending_[i + 1];
        if (k >= 'A' && k <= 'E')
            pushKey(namedKeyInput(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (k - 'A'))));
        pos = i + 2;
        return Step::Done;
    }
    pos = i + 1;
    // From here on parse() hands the bytes to parsePaste(), so escape sequences inside a paste do
    // not act as keys.
    if (final == '~' && marker == 0 && params == "200") {
        inPaste_ = true;
        pasteText_.clear();
        return Step::Done;
    }
    csiSequence(params, intermediate, final, marker);
    return Step::Done;
}

// Mouse reports and replies are sorted out before keys, because they share final bytes with them:
// CSI ? ... u is a reply, while CSI ... u is a key.
void InputParser::csiSequence(std::string_view paramText, char intermediate, char final, char marker) {
    std::array<int, kMaxParams> p{};
    const std::size_t count = splitParameters(paramText, p);
    // A field that is absent and one that is left empty both take the fallback.
    auto param = [&](std::size_t i, int fallback) { return i < count && p[i] >= 0 ? p[i] : fallback; };

    if (marker == '<') {
        if (final == 'M' || final == 'm') mouseReport(p.data(), count, final);
        return;
    }
    if (marker != 0 || intermediate != 0 || final == 'c' || final == 't' || final == 'n') {
        // Replies: device attributes (CSI ? … c, CSI > … c), mode reports (CSI ? … $ y),
        // keyboard protocol flags (CSI ? … u), the text area size (CSI 8 ; h ; w t).
        ++repliesSeen_;
        // The reply names the height first, the stored pair the width: CSI 8 ; 24 ; 80 t is kept
        // as 80, 24.
        if (final == 't' && marker == 0 && param(0, 0) == 8 && count >= 3)
            reportedSize_ = std::pair<int, int>{param(2, 0), param(1, 0)};
        return;
    }
    // The key forms below carry the modifiers in the second field: CSI 5 ; 3 ~ is Alt+PgUp.
    const std::uint8_t modifiers = modifiersOf(param(1, 1));
    if (final == '~') {
        const int number = param(0, 0);
        if (number == 27) {  // modifyOtherKeys: CSI 27 ; m ; k ~
            keyFromCodePoint(static_cast<char32_t>(param(2, 0)), modifiers);
            return;
        }
        if (number == 201) return;  // a paste end without its start
        for (const TildeKey& t : kTildeKeys) {
            if (t.number == number) {
                pushKey(namedKeyInput(t.key, modifiers));
                return;
            }
        }
        pushKey(KeyInput{kb::kNoKey, modifiers});  // a key we do not know
        return;
    }
    if (final == 'u') {  // kitty keyboard protocol: CSI k ; m u
        keyFromCodePoint(static_cast<char32_t>(param(0, 0)), modifiers);
        return;
    }
    // The sequence itself stands for Shift+Tab, so Shift is added even when no modifier parameter
    // came.
    if (final == 'Z') {  // back tab
        pushKey(namedKeyInput(NamedKey::Tab, static_cast<std::uint8_t>(modifiers | kb::kShift)));
        return;
    }
    for (const LetterKey& l : kLetterKeys) {
        if (l.final == final) {
            pushKey(namedKeyInput(l.key, modifiers));
            return;
        }
    }
    // Anything else (focus reports, the keypad's centre key …) is no key of ours.
}

InputParser::Step InputParser::parseSs3(std::size_t& pos, bool force) {
    // Starts behind ESC O. As in parseCsi(), pos stays on the ESC until the sequence is complete
    // or forced. ESC O 5 P gives Ctrl+F1.
    std::size_t i = pos + 2;
    int modifierParameter = 1;
    // Some terminals send the modifier inside SS3 (ESC O 5 P).
    if (i < pending_.size() && pending_[i] >= '0' && pending_[i] <= '9') modifierParameter = pending_[i++] - '0';
    if (i >= pending_.size()) {
        if (!force) return Step::NeedMore;
        // If a digit was read before the input ended, no key is reported and the bytes are
        // dropped.
        if (i == pos + 2) pushKey(characterKeyInput('O', kb::kAlt));  // ESC O alone: Alt+O
        pos = i;
        return Step::Done;
    }
    const char final = pending_[i];
    pos = i + 1;
    const std::uint8_t modifiers = modifiersOf(modifierParameter);
    for (const LetterKey& l : kLetterKeys) {
        if (l.final == final) {
            pushKey(namedKeyInput(l.key, modifiers));
            return Step::Done;
        }
    }
    for (const KeypadKey& k : kKeypadKeys) {
        if (k.final == final) {
            pushKey(k.key ? namedKeyInput(*k.key, modifiers)
                          : characterKeyInput(static_cast<std::uint8_t>(k.character), modifiers));
            return Step::Done;
        }
    }
    pushKey(KeyInput{kb::kNoKey, modifiers});
    return Step::Done;
}

// start is the lead byte; pos may be one before it, at an ESC that means Alt. Malformed input
// gives a kNoKey event, so it is still seen as a key press.
InputParser::Step InputParser::parseUtf8(std::size_t& pos, std::size_t start, bool force, std::uint8_t modifiers) {
    const auto lead = static_cast<std::uint8_t>(pending_[start]);
    const auto length = static_cast<std::size_t>(utf8Length(lead));
    if (length == 0) {
        pushKey(KeyInput{kb::kNoKey, modifiers});  // not UTF-8
        pos = start + 1;
        return Step::Done;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (start + k >= pending_.size()) {
            if (!force) return Step::NeedMore;
            pushKey(KeyInput{kb::kNoKey, modifiers});
            pos = pending_.size();
            return Step::Done;
        }
        // The byte that breaks the character is not consumed: C3 41 gives an unknown key and then
        // A.
        if ((static_cast<std::uint8_t>(pending_[start + k]) & 0xC0) != 0x80) {
            pushKey(KeyInput{kb::kNoKey, modifiers});
            pos = start + k;
            return Step::Done;
        }
    }
    std::size_t p = start;
    const char32_t code = decodeUtf8(std::string_view(pending_).substr(0, start + length), p);
    pos = start + length;
    keyFromCodePoint(code, modifiers);
    return Step::Done;
}

InputParser::Step InputParser::parsePaste(std::size_t& pos, bool force) {
    // Searches from pos on, which includes a partial marker kept by an earlier call, so a marker
    // split over two reads is still found.
    const std::size_t end = pending_.find(kPasteEnd, pos);
    if (end != std::string::npos) {
        pasteText_.append(pending_, pos, end - pos);
        pos = end + kPasteEnd.size();
    } else {
        // Keep a tail that may be the start of the end marker.
        std::size_t keep = 0;
        if (!force) {
            // Tries the longest possible piece of the marker first. If the bytes end in ESC [ 2,
            // three are held back; otherwise they would become part of the pasted text. When
            // forced, no more is expected and they count as text.
            for (std::size_t n = std::min(kPasteEnd.size() - 1, pending_.size() - pos); n > 0; --n) {
                if (kPasteEnd.substr(0, n) == std::string_view(pending_).substr(pending_.size() - n)) {
                    keep = n;
                    break;
                }
            }
        }
        pasteText_.append(pending_, pos, pending_.size() - pos - keep);
        pos = pending_.size() - keep;
        if (!force) return Step::NeedMore;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Paste;
    // Converted only when the paste is complete, so a character split between two reads is whole
    // again.
    e.text = pastedText(pasteText_);
    events_.push_back(std::move(e));
    pasteText_.clear();
    inPaste_ = false;
    return Step::Done;
}

// extra holds modifiers known from outside the byte, such as Alt from an ESC prefix, and is
// combined with what the byte itself implies.
void InputParser::controlCharacter(std::uint8_t byte, std::uint8_t extra) {
    switch (byte) {
        case 0x00: pushKey(namedKeyInput(NamedKey::Space, static_cast<std::uint8_t>(kb::kCtrl | extra))); return;
        case 0x09: pushKey(namedKeyInput(NamedKey::Tab, extra)); return;
        case 0x0D: pushKey(namedKeyInput(NamedKey::Enter, extra)); return;
        case 0x7F: pushKey(namedKeyInput(NamedKey::Backspace, extra)); return;
        case 0x08:
            // 0x08 is Backspace only if the options name it as the erase character; otherwise it
            // leaves the switch and becomes Ctrl+H.
            if (options_.eraseCharacter == 0x08) {
                pushKey(namedKeyInput(NamedKey::Backspace, extra));
                return;
            }
            break;
        case 0x1B: pushKey(namedKeyInput(NamedKey::Esc, extra)); return;
        // These four bytes lie beyond Ctrl+Z, so the letter formula at the end does not fit them.
        // The low byte of each key code is the control byte itself.
        case 0x1C: pushKey(KeyInput{0x2B1C, static_cast<std::uint8_t>(kb::kCtrl | extra)}); return;
        case 0x1D: pushKey(KeyInput{0x1B1D, static_cast<std::uint8_t>(kb::kCtrl | extra)}); return;
        case 0x1E: pushKey(KeyInput{0x071E, static_cast<std::uint8_t>(kb::kCtrl | extra)}); return;
        case 0x1F: pushKey(KeyInput{0x0C1F, static_cast<std::uint8_t>(kb::kCtrl | extra)}); return;
        default: break;
    }
    // Ctrl+letter: 0x01..0x1A.
    pushKey(characterKeyInput(static_cast<std::uint8_t>('A' + byte - 1), static_cast<std::uint8_t>(kb::kCtrl | extra)));
}

void InputParser::keyFromCodePoint(char32_t code, std::uint8_t modifiers) {
    // Backspace, Tab and Enter must be settled before the test for 1 to 26 below, which would turn
    // 9 into Ctrl+I. Code 8 is Backspace here whatever the erase character is.
    switch (code) {
        case 8:
        case 127: pushKey(namedKeyInput(NamedKey::Backspace, modifiers)); return;
        case 9: pushKey(namedKeyInput(NamedKey::Tab, modifiers)); return;
        case 13: pushKey(namedKeyInput(NamedKey::Enter, modifiers)); return;
        case 27: pushKey(namedKeyInput(NamedKey::Esc, modifiers)); return;
        case 32: pushKey(namedKeyInput(NamedKey::Space, modifiers)); return;
        default: break;
    }
    for (const KittyKey& k : kKittyKeys) {
        if (k.code == code) {
            pushKey(k.key ? namedKeyInput(*k.key, modifiers)
                          : characterKeyInput(static_cast<std::uint8_t>(k.character), modifiers));
            return;
        }
    }
    // controlCharacter() adds Ctrl itself, so code 1 without modifiers becomes Ctrl+A.
    if (code >= 1 && code <= 26) {
        controlCharacter(static_cast<std::uint8_t>(code), modifiers);
        return;
    }
    // Codes below 0x20 that got this far, 0 and 28 to 31, are not looked up and end as kNoKey.
    const std::optional<std::uint8_t> cp437 = code >= 0x20 ? unicodeToCp437(code) : std::nullopt;
    if (!cp437) {
        pushKey(KeyInput{kb::kNoKey, modifiers});  // the code page lacks it: unhandled
        return;
    }
    pushKey(characterKeyInput(*cp437, modifiers));
}

// Reports with fewer than three fields are ignored. Coordinates count from 1 in the report and
// from 0 in the event: CSI < 0 ; 10 ; 5 M is the left button going down at x 9, y 4.
void InputParser::mouseReport(const int* p, std::size_t count, char final) {
    if (count < 3) return;
    const int b = p[0] < 0 ? 0 : p[0];
    MouseInput m;
    m.x = (p[1] < 1 ? 1 : p[1]) - 1;
    m.y = (p[2] < 1 ? 1 : p[2]) - 1;
    if (b & 4) m.modifiers |= kb::kShift;
    if (b & 8) m.modifiers |= kb::kAlt;
    if (b & 16) m.modifiers |= kb::kCtrl;
    // SGR button numbers 0 left, 1 middle, 2 right, 3 none; ours: bit 0 left, 1 right, 2 middle.
    static constexpr std::uint8_t kButtonBits[4] = {1, 4, 2, 0};
    const std::uint8_t bit = kButtonBits[b & 3];
    // The wheel is tested first, as its low bits give a direction and not a button: 64 is up, 65
    // down. Buttons already held stay as they are.
    if (b & 64) {
        if ((b & 3) > 1) return;  // sideways wheel
        if (final == 'm') return;
        m.action = (b & 1) ? MouseAction::WheelDown : MouseAction::WheelUp;
        m.buttons = mouseButtons_;
    } else if (final == 'm') {
        m.action = MouseAction::Up;
        // The report names the released button, so only its bit is cleared and others held at the
        // same time remain.
        mouseButtons_ = static_cast<std::uint8_t>(mouseButtons_ & ~bit);
        m.buttons = mouseButtons_;
    } else if (b & 32) {
        m.action = MouseAction::Move;
        // A drag sets its button even if the press was not seen. Code 35 is motion without a
        // button, has bit 0 and leaves the state alone.
        if (bit != 0) mouseButtons_ |= bit;
        m.buttons = mouseButtons_;
    } else {
        m.action = MouseAction::Down;
        mouseButtons_ |= bit;
        m.buttons = mouseButtons_;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.mouse = m;
    events_.push_back(e);
}

// Unknown keys are queued too, with kNoKey as their code; leaving them out is up to the caller.
void InputParser::pushKey(const KeyInput& key) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    events_.push_back(e);
}

}  // namespace snibox::ui
