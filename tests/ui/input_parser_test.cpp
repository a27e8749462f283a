/*
 * Feeds raw terminal bytes to the input parser and checks the keys, mouse actions and pastes that
 * come out, and that replies from the terminal produce no events. Time is only the number handed
 * to feed and flush, so windows and deadlines are tested without waiting. Table tests go through
 * decode, which uses a fresh parser for every input and flushes late enough to settle an open ESC.
 * Tests about split reads, timing or parser state call feed, flush and next themselves, and there
 * the order and the times of the calls are part of the case.
 */
#include "ui/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/key_names.h"
#include "ui/pasted_text.h"

namespace snibox::ui {
namespace {

// Feeds the bytes at time 0, then lets the ESC window pass.
std::vector<InputEvent> decode(std::string_view bytes, InputParserOptions options = {}) {
    InputParser parser(options);
    parser.feed(bytes, 0);
    // Without the flush an input that ends in a bare ESC would still be waiting for its next byte
    // and give no event.
    parser.flush(1000);
    std::vector<InputEvent> out;
    while (auto e = parser.next()) out.push_back(*e);
    return out;
}

// Sets only the code and the modifiers; whether a key counts as typed is left out here and has its
// own test below.
KeyInput key(kb::KeyCode code, std::uint8_t modifiers = 0) { return KeyInput{code, modifiers}; }

// One row of the table: a label for failure messages, the bytes as the terminal sends them and the
// key they must become.
struct KeyCase {
    const char* what;
    // A view and not a C string, because Ctrl+Space is a single NUL byte and needs its explicit
    // length of 1. Where a hex digit follows \x1b, the literal is split in two, as in Alt+3, since
    // the escape would otherwise swallow the digit. In sequences such as ESC [15;5~ the second
    // number is 1 plus the modifier bits Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl, 6 is Ctrl+Shift
    // and 7 is Ctrl+Alt.
    std::string_view bytes;
    // Codes written as numbers carry the key in the high byte and the code page 437 character in
    // the low one. So b is 0x3062 and B is 0x3042, the same key 0x30 with two characters; Alt+X is
    // 0x2D00 with no character, and ä is 0x0084 with no key.
    KeyInput expected;
};

// The sequences xterm and tmux send (see the measured table in the design notes).
const KeyCase kKeyCases[] = {
    {"Ins", "\x1b[2~", key(kb::kIns)},
    {"Del", "\x1b[3~", key(kb::kDel)},
    {"Ctrl+Ins", "\x1b[2;5~", key(kb::kCtrlIns, kb::kCtrl)},
    {"Shift+Del", "\x1b[3;2~", key(kb::kShiftDel, kb::kShift)},
    {"Ctrl+Del", "\x1b[3;5~", key(kb::kCtrlDel, kb::kCtrl)},
    {"Shift+Ins (tmux)", "\x1b[2;2~", key(kb::kShiftIns, kb::kShift)},
    {"F1", "\x1bOP", key(kb::kF1)},
    {"F2", "\x1bOQ", key(kb::kF2)},
    {"F3", "\x1bOR", key(kb::kF3)},
    {"F4", "\x1bOS", key(kb::kF4)},
    {"F5", "\x1b[15~", key(kb::kF5)},
    {"F6", "\x1b[17~", key(kb::kF6)},
    {"F7", "\x1b[18~", key(kb::kF7)},
    {"F8", "\x1b[19~", key(kb::kF8)},
    {"F9", "\x1b[20~", key(kb::kF9)},
    {"F10", "\x1b[21~", key(kb::kF10)},
    {"F11", "\x1b[23~", key(kb::kF11)},
    {"F12", "\x1b[24~", key(kb::kF12)},
    {"Ctrl+F1", "\x1b[1;5P", key(kb::ctrlFunctionKey(1), kb::kCtrl)},
    {"Ctrl+F2", "\x1b[1;5Q", key(kb::ctrlFunctionKey(2), kb::kCtrl)},
    {"Ctrl+F3", "\x1b[1;5R", key(kb::ctrlFunctionKey(3), kb::kCtrl)},
    {"Ctrl+F5", "\x1b[15;5~", key(kb::ctrlFunctionKey(5), kb::kCtrl)},
    {"Ctrl+F6", "\x1b[17;5~", key(kb::ctrlFunctionKey(6), kb::kCtrl)},
    {"Shift+F2", "\x1b[1;2Q", key(kb::shiftFunctionKey(2), kb::kShift)},
    {"Shift+F3", "\x1b[1;2R", key(kb::shiftFunctionKey(3), kb::kShift)},
    {"Shift+F6", "\x1b[17;2~", key(kb::shiftFunctionKey(6), kb::kShift)},
    {"Shift+F7", "\x1b[18;2~", key(kb::shiftFunctionKey(7), kb::kShift)},
    {"Alt+F2", "\x1b[1;3Q", key(kb::altFunctionKey(2), kb::kAlt)},
    {"Alt+F3", "\x1b[1;3R", key(kb::altFunctionKey(3), kb::kAlt)},
    {"Alt+F4", "\x1b[1;3S", key(0x6B00, kb::kAlt)},
    {"Alt+F6", "\x1b[17;3~", key(kb::altFunctionKey(6), kb::kAlt)},
    {"Alt+F11", "\x1b[23;3~", key(kb::altFunctionKey(11), kb::kAlt)},
    {"Ctrl+Shift+F5", "\x1b[15;6~", key(kb::ctrlFunctionKey(5), kb::kCtrl | kb::kShift)},
    {"Ctrl+Alt+F6", "\x1b[17;7~", key(kb::altFunctionKey(6), kb::kCtrl | kb::kAlt)},
    {"Ctrl+PgUp", "\x1b[5;5~", key(kb::kCtrlPgUp, kb::kCtrl)},
    {"Ctrl+PgDn", "\x1b[6;5~", key(kb::kCtrlPgDn, kb::kCtrl)},
    {"PgUp", "\x1b[5~", key(kb::kPgUp)},
    {"PgDn", "\x1b[6~", key(kb::kPgDn)},
    {"Ctrl+Left", "\x1b[1;5D", key(kb::kCtrlLeft, kb::kCtrl)},
    {"Ctrl+Right", "\x1b[1;5C", key(kb::kCtrlRight, kb::kCtrl)},
    {"Up", "\x1b[A", key(kb::kUp)},
    {"Down (application cursor)", "\x1bOB", key(kb::kDown)},
    {"Shift+Up", "\x1b[1;2A", key(kb::kUp, kb::kShift)},
    {"Ctrl+Home", "\x1b[1;5H", key(kb::kCtrlHome, kb::kCtrl)},
    {"Home CSI H", "\x1b[H", key(kb::kHome)},
    {"Home SS3 H", "\x1bOH", key(kb::kHome)},
    {"Home CSI 1 ~ (tmux)", "\x1b[1~", key(kb::kHome)},
    {"End CSI F", "\x1b[F", key(kb::kEnd)},
    {"End SS3 F", "\x1bOF", key(kb::kEnd)},
    {"End CSI 4 ~", "\x1b[4~", key(kb::kEnd)},
    {"grey +", "\x1bOk", key(kb::kGreyPlus)},
    {"grey -", "\x1bOm", key(kb::kGreyMinus)},
    {"grey *", "\x1bOj", key(kb::kGreyStar)},
    {"grey /", "\x1bOo", key(kb::kGreySlash)},
    {"grey Enter", "\x1bOM", key(kb::kGreyEnter)},
    {"keypad 7 in keypad mode", "\x1bOw", key(0x0837)},
    {"keypad . in keypad mode", "\x1bOn", key(0x002E)},
    {"plain + without keypad mode", "+", key(0x002B)},
    // NumLock on in xterm while its mode 1035 is on: the plain characters; the program
    // makes them grey keys where they are no text.
    {"keypad - with NumLock", "-", key(0x002D)},
    {"keypad * with NumLock", "*", key(0x002A)},
    {"keypad / with NumLock", "/", key(0x002F)},
    {"Alt+X", "\x1bx", key(0x2D00, kb::kAlt)},
    {"Alt+Shift+X", "\x1bX", key(0x2D00, kb::kAlt)},
    {"Alt+3",
     "\x1b"
     "3",
     key(0x7A00, kb::kAlt)},
    {"Alt+Backspace", "\x1b\x7f", key(kb::kAltBack, kb::kAlt)},
    {"Alt+Enter", "\x1b\r", key(0x1C00, kb::kAlt)},
    {"Alt+ä", "\x1b\xc3\xa4", key(0x0084, kb::kAlt)},
    {"Backspace", "\x7f", key(kb::kBack)},
    {"Ctrl+H", "\x08", key(0x2308, kb::kCtrl)},
    {"Tab", "\t", key(kb::kTab)},
    {"Shift+Tab", "\x1b[Z", key(kb::kShiftTab, kb::kShift)},
    {"Enter", "\r", key(kb::kEnter)},
    {"Ctrl+K", "\x0b", key(0x250B, kb::kCtrl)},
    {"Ctrl+A", "\x01", key(0x1E01, kb::kCtrl)},
    {"Ctrl+Z", "\x1a", key(0x2C1A, kb::kCtrl)},
    {"Ctrl+Space", std::string_view("\0", 1), key(kb::kSpace, kb::kCtrl)},
    {"Esc", "\x1b", key(kb::kEsc)},
    {"b", "b", key(0x3062)},
    {"B", "B", key(0x3042)},
    {"ä", "\xc3\xa4", key(0x0084)},
    {"ß", "\xc3\x9f", key(0x00E1)},
    {"► typed", "\xe2\x96\xba", key(0x0010)},
    {"€ is not in the code page", "\xe2\x82\xac", key(kb::kNoKey)},
    {"a broken UTF-8 byte", "\xff", key(kb::kNoKey)},
    {"modifyOtherKeys Ctrl+Tab", "\x1b[27;5;9~", key(kb::kCtrlTab, kb::kCtrl)},
    {"modifyOtherKeys Ctrl+Enter", "\x1b[27;5;13~", key(kb::kCtrlEnter, kb::kCtrl)},
    {"modifyOtherKeys Alt+x", "\x1b[27;3;120~", key(0x2D00, kb::kAlt)},
    {"kitty Ctrl+Tab", "\x1b[9;5u", key(kb::kCtrlTab, kb::kCtrl)},
    {"kitty Ctrl+k", "\x1b[107;5u", key(0x250B, kb::kCtrl)},
    {"kitty Esc", "\x1b[27u", key(kb::kEsc)},
    {"kitty keypad +", "\x1b[57413u", key(kb::kGreyPlus)},
    {"kitty event type ignored", "\x1b[97;3:1u", key(0x1E00, kb::kAlt)},
    {"Linux console F1", "\x1b[[A", key(kb::kF1)},
    {"unknown CSI n ~", "\x1b[99~", key(kb::kNoKey)},
};

TEST(InputParser, DecodesEveryKeyOfTheTable) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        const std::vector<InputEvent> events = decode(c.bytes);
        // Input that cannot be mapped, such as € or the byte 0xFF, must still give one event, with
        // kNoKey as its code. The assertion also guards the access to events[0].
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].kind, InputEvent::Kind::Key);
        EXPECT_EQ(events[0].key.code, c.expected.code) << keyName(events[0].key);
        // Needed beside the code, because combined modifiers share one: Ctrl+Shift+F5 has the code
        // of Ctrl+F5, and Ctrl+Alt+F6 that of Alt+F6.
        EXPECT_EQ(events[0].key.modifiers, c.expected.modifiers);
    }
}

TEST(InputParser, KeysAgreeWithTheirNames) {
    // The parser and the key names build keys the same way.
    const std::pair<std::string_view, const char*> cases[] = {
        {"\x1b[15;5~", "Ctrl+F5"},
        {"\x1b[17;2~", "Shift+F6"},
        {"\x1b[23;3~", "Alt+F11"},
        {"\x1b[2;5~", "Ctrl+Ins"},
        {"\x1b[3;2~", "Shift+Del"},
        {"\x1bx", "Alt+X"},
        {"\x1bOk", "Grey+"},
        {"\x1b[2;2~", "Shift+Ins"},
        {"\x1b[6;5~", "Ctrl+PgDn"},
    };
    for (const auto& [bytes, name] : cases) {
        SCOPED_TRACE(name);
        const std::vector<InputEvent> events = decode(bytes);
        ASSERT_EQ(events.size(), 1u);
        // Checked in both directions: the decoded key gives the name, and the name parses back to
        // the same code.
        EXPECT_EQ(keyName(events[0].key), name);
        EXPECT_EQ(events[0].key.code, parseKeyName(name)->code);
    }
}

// A character that arrives as text is marked typed, also where its code page 437 byte is
// a control code; the Ctrl keys that send these bytes are not.
TEST(InputParser, TypedCharactersAreToldFromCtrlKeysWithTheSameByte) {
    struct Case {
        const char* what;
        std::string_view bytes;
        kb::KeyCode code;
        // The byte alone cannot decide this: § is 0x15 in code page 437, and Ctrl+U sends 0x15 as
        // well. Shift+§ stays typed, since Shift only selects the character, while Ctrl and Alt
        // make a command of the key.
        bool typed;
    };
    const Case cases[] = {
        {"§ in UTF-8", "\xc2\xa7", 0x0015, true},
        {"♥ in UTF-8", "\xe2\x99\xa5", 0x0003, true},
        {"☺ in UTF-8", "\xe2\x98\xba", 0x0001, true},
        {"Shift+§ by modifyOtherKeys", "\x1b[27;2;167~", 0x0015, true},
        {"a", "a", 0x1E61, true},
        {"Ctrl+U", "\x15", kb::ctrlLetter('U'), false},
        {"Ctrl+C", "\x03", kb::ctrlLetter('C'), false},
        {"Ctrl+U by the kitty protocol", "\x1b[117;5u", kb::ctrlLetter('U'), false},
        {"Alt+a",
         "\x1b"
         "a",
         kb::altLetter('A'),
         false},
        {"Tab", "\t", kb::kTab, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<InputEvent> events = decode(c.bytes);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].key.code, c.code);
        EXPECT_EQ(events[0].key.typed, c.typed);
    }
}

TEST(InputParser, SeveralKeysInOneRead) {
    // ESC binds only the one character after it: the x becomes Alt+X, and the b that follows is a
    // plain key again.
    const std::vector<InputEvent> events = decode("a\x1b[A\x1bOk\x1bxb\r");
    std::vector<kb::KeyCode> codes;
    for (const InputEvent& e : events) codes.push_back(e.key.code);
    EXPECT_EQ(codes, (std::vector<kb::KeyCode>{0x1E61, kb::kUp, kb::kGreyPlus, 0x2D00, 0x3062, kb::kEnter}));
}

TEST(InputParser, LoneEscWaitsForTheWindow) {
    InputParser parser(InputParserOptions{.escapeWindowMs = 40});
    parser.feed("\x1b", 100);
    EXPECT_FALSE(parser.hasEvents());
    ASSERT_TRUE(parser.deadline().has_value());
    // The ESC came at 100 and the window is 40, so the deadline is 140.
    EXPECT_EQ(*parser.deadline(), 140);
    parser.flush(139);
    EXPECT_FALSE(parser.hasEvents());
    // The deadline itself already counts as passed; one unit earlier the ESC was still held back.
    parser.flush(140);
    auto e = parser.next();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key.code, kb::kEsc);
    // With nothing pending there is no deadline either, so a caller has no reason to wake up.
    EXPECT_FALSE(parser.deadline().has_value());
}

TEST(InputParser, EscFollowedWithinTheWindowIsAltOrASequence) {
    InputParser parser;
    parser.feed("\x1b", 0);
    parser.feed("x", 20);  // the byte came inside the window: Alt+X
    parser.flush(100);
    EXPECT_EQ(parser.next()->key.code, 0x2D00);

    // A sequence split over reads stays one key.
    parser.feed("\x1b[1", 200);
    // Joined with the piece before and the "~" below, this reads ESC [15;5~, which is Ctrl+F5.
    parser.feed("5;5", 210);
    // Only 20 after the last piece, the unfinished sequence must be neither delivered nor thrown
    // away.
    parser.flush(230);
    EXPECT_FALSE(parser.hasEvents());
    parser.feed("~", 240);
    EXPECT_EQ(parser.next()->key.code, kb::ctrlFunctionKey(5));
    EXPECT_FALSE(parser.hasEvents());
}

TEST(InputParser, EscThenLetterAfterTheWindowIsTwoKeys) {
    InputParser parser;
    parser.feed("\x1b", 0);
    // Settles the ESC as a key of its own before the x arrives; without this call the x could
    // still turn it into Alt+X.
    parser.flush(50);
    parser.feed("x", 60);
    EXPECT_EQ(parser.next()->key.code, kb::kEsc);
    // Key 0x2D with the character 0x78, an ordinary x; Alt+X would be 0x2D00.
    EXPECT_EQ(parser.next()->key.code, 0x2D78);
}

TEST(InputParser, UnfinishedInputAfterTheWindow) {
    // ESC [ alone is Alt+[; an unfinished sequence is dropped; two ESCs are two Esc keys;
    // a UTF-8 character cut short is an unhandled key.
    std::vector<InputEvent> events = decode("\x1b[");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key.modifiers, kb::kAlt);
    EXPECT_EQ(kb::charOf(events[0].key.code), '[');
    // Once parameters have followed ESC [, no key press can be meant, so nothing comes out, unlike
    // the bare ESC [ above.
    EXPECT_TRUE(decode("\x1b[1;5").empty());
    events = decode("\x1b\x1b");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].key.code, kb::kEsc);
    events = decode("\xc3");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key.code, kb::kNoKey);
    // A control byte inside a sequence ends it; the byte itself counts.
    events = decode("\x1b[1\r");
    ASSERT_EQ(events.size(), 1u);
    // The unfinished ESC [1 leaves no event of its own; only Enter remains.
    EXPECT_EQ(events[0].key.code, kb::kEnter);
}

TEST(InputParser, BackspaceFollowsTheTerminalsEraseCharacter) {
    // With the default options the table expects 0x08 to be Ctrl+H. Naming it as the erase
    // character turns it into Backspace, and 0x7F keeps that meaning too.
    const InputParserOptions hEraser{.eraseCharacter = 0x08};
    EXPECT_EQ(decode("\x08", hEraser)[0].key.code, kb::kBack);
    EXPECT_EQ(decode("\x7f", hEraser)[0].key.code, kb::kBack);
}

TEST(InputParser, SgrMouse) {
    // The first number holds the button in its low bits, plus 4 for Shift, 16 for Ctrl, 32 for
    // motion and 64 for the wheel. A final M is a press or a motion, a final m a release.
    const std::vector<InputEvent> events = decode(
        "\x1b[<0;10;5M"   // left down at column 10, row 5 (1-based)
        "\x1b[<32;12;6M"  // drag
        "\x1b[<0;12;6m"   // left up
        "\x1b[<2;1;1M"    // right down
        "\x1b[<2;1;1m"
        "\x1b[<64;3;4M"    // wheel up
        "\x1b[<65;3;4M"    // wheel down
        "\x1b[<20;7;8M");  // Ctrl+Shift+left down
    ASSERT_EQ(events.size(), 8u);
    for (const InputEvent& e : events) EXPECT_EQ(e.kind, InputEvent::Kind::Mouse);
    EXPECT_EQ(events[0].mouse.action, MouseAction::Down);
    // The terminal counts cells from 1 and the events from 0, so column 10, row 5 becomes 9, 4.
    EXPECT_EQ(events[0].mouse.x, 9);
    EXPECT_EQ(events[0].mouse.y, 4);
    EXPECT_EQ(events[0].mouse.buttons, 1);
    EXPECT_EQ(events[1].mouse.action, MouseAction::Move);
    EXPECT_EQ(events[1].mouse.x, 11);
    // 32 is motion with button 0, so the left button is reported as held during the drag.
    EXPECT_EQ(events[1].mouse.buttons, 1);
    EXPECT_EQ(events[2].mouse.action, MouseAction::Up);
    EXPECT_EQ(events[2].mouse.buttons, 0);  // what is still held
    // The field is a bit mask, not the terminal's button number: left is 1, and right, sent as 2,
    // is also 2.
    EXPECT_EQ(events[3].mouse.buttons, 2);
    EXPECT_EQ(events[5].mouse.action, MouseAction::WheelUp);
    EXPECT_EQ(events[6].mouse.action, MouseAction::WheelDown);
    // 20 is 16 for Ctrl plus 4 for Shift, with 0 left over for the left button.
    EXPECT_EQ(events[7].mouse.modifiers, kb::kCtrl | kb::kShift);
}

TEST(InputParser, BracketedPasteIsOneTextEvent) {
    InputParser parser;
    // Split over reads, the end marker too; keys inside are text.
    parser.feed("\x1b[200~Zeile 1\rGr\xc3\xbc\xc3\x9f", 0);
    // Holds the cases that need changing: a lone line feed, a cursor key sequence, a character
    // outside the code page and, at the end, the first half of the end marker.
    parser.feed("e\n\x1b[A\xe2\x82\xac\t\x1b[2", 5);
    EXPECT_FALSE(parser.hasEvents());
    parser.flush(100);  // a paste is not cut by the ESC window
    EXPECT_FALSE(parser.hasEvents());
    // Completes the end marker ESC [201~ begun in the last read; the x after it no longer belongs
    // to the paste.
    parser.feed("01~x", 110);
    auto paste = parser.next();
    ASSERT_TRUE(paste.has_value());
    EXPECT_EQ(paste->kind, InputEvent::Kind::Paste);
    // Both the lone \r and the lone \n have become \r\n, ü and ß are the bytes 0x81 and 0xE1, and
    // € has turned into a question mark. Of ESC [A only the ESC is removed, so [A stays as text;
    // the tab is kept.
    EXPECT_EQ(paste->text,
              "Zeile 1\r\nGr\x81\xe1"
              "e\r\n[A?\t"_cp437);
    EXPECT_EQ(parser.next()->key.code, 0x2D78);  // typing goes on after the paste
}

TEST(InputParser, PasteWithoutEndIsDeliveredAfterAPause) {
    InputParser parser(InputParserOptions{.pasteWindowMs = 500});
    parser.feed("\x1b[200~abc\r\n", 0);
    parser.flush(499);
    EXPECT_FALSE(parser.hasEvents());
    // The pause has reached the window of 500, so the text is handed over although no end marker
    // came.
    parser.flush(500);
    EXPECT_EQ(parser.next()->text, "abc\r\n"_cp437);
    parser.feed("d", 600);
    // The d arrives as a key, which shows that the parser has left paste mode by itself.
    EXPECT_EQ(parser.next()->key.code, 0x2064);
}

TEST(InputParser, PastedTextLineEnds) {
    // Each of \n, \r\n and \r counts as one line end; an existing pair must not be doubled.
    EXPECT_EQ(pastedText("a\nb\r\nc\rd\r"), "a\r\nb\r\nc\r\nd\r\n"_cp437);
    // Control characters that are neither line ends nor tabs are dropped, here ESC and BEL, while
    // ä becomes the byte 0x84.
    EXPECT_EQ(pastedText("\x1b\x07x\xc3\xa4"), "x\x84"_cp437);
}

TEST(InputParser, RepliesAreNeverKeys) {
    InputParser parser;
    // Five answers a terminal gives to queries: two device attribute reports, the text size, the
    // state of a mode and the kitty keyboard flags.
    parser.feed("\x1b[?64;1;2c\x1b[>41;379;0c\x1b[8;28;94t\x1b[?2004;1$y\x1b[?1u", 0);
    parser.flush(100);
    EXPECT_FALSE(parser.hasEvents());
    // Shows that the replies were recognised and counted, not merely lost as unknown sequences.
    EXPECT_EQ(parser.repliesSeen(), 5);
    ASSERT_TRUE(parser.reportedSize().has_value());
    // The terminal sends 28 rows before 94 columns; the pair holds the columns first.
    EXPECT_EQ(parser.reportedSize()->first, 94);
    EXPECT_EQ(parser.reportedSize()->second, 28);
}

TEST(InputParser, OverlongSequenceIsDropped) {
    InputParser parser;
    // More digits than the parser keeps for one sequence, and without a final byte, so it must
    // give up in the middle of the input.
    parser.feed("\x1b[" + std::string(200, '1'), 0);
    parser.feed("~a", 1);
    parser.flush(100);
    // The garbage goes; whatever follows it still arrives.
    std::vector<kb::KeyCode> codes;
    while (auto e = parser.next()) codes.push_back(e->key.code);
    // How many events the garbage leaves is left open; what counts is that there is a last one and
    // that it is the a, so the parser has found its way back to normal input.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 0x1E61);
}

}  // namespace
}  // namespace snibox::ui
