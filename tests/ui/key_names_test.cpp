/*
 * Checks the translation between key names such as "Ctrl+F5" and KeyInput values in both
 * directions. One table drives parsing from text to code and modifiers, a second list sends names
 * through parseKeyName and back through keyName, and the remaining tests cover text that must be
 * refused and codes given without modifiers. Parsing accepts more spellings than naming produces:
 * "pgdn" and "PgDn" give the same code, so only one of them can read back unchanged.
 */
#include "ui/key_names.h"

#include <gtest/gtest.h>

namespace snibox::ui {
namespace {

struct NameCase {
    const char* name;
    kb::KeyCode code;
    std::uint8_t modifiers;
};

// Case matters only for a bare character: "B" and "b" have different codes, while "Ctrl+K" and
// "Ctrl+k" share 0x250B. In "Alt++" the last plus is the key itself. "Ctrl+Shift+F5" keeps the
// Ctrl code and shows Shift in the modifiers alone.
const NameCase kNameCases[] = {
    {"F6", kb::kF6, 0},
    {"F10", kb::kF10, 0},
    {"F12", kb::kF12, 0},
    {"Alt+X", 0x2D00, kb::kAlt},
    {"Alt+F4", 0x6B00, kb::kAlt},
    {"Alt+3", 0x7A00, kb::kAlt},
    {"Alt+0", 0x8100, kb::kAlt},
    {"Shift+Ins", 0x0500, kb::kShift},
    {"Ctrl+Ins", 0x0400, kb::kCtrl},
    {"Ctrl+Del", 0x0600, kb::kCtrl},
    {"Shift+Del", 0x0700, kb::kShift},
    {"Ctrl+K", 0x250B, kb::kCtrl},
    {"Ctrl+k", 0x250B, kb::kCtrl},
    {"Ctrl+F5", kb::ctrlFunctionKey(5), kb::kCtrl},
    {"Shift+F6", kb::shiftFunctionKey(6), kb::kShift},
    {"Alt+F11", kb::altFunctionKey(11), kb::kAlt},
    {"Ctrl+Shift+F5", kb::ctrlFunctionKey(5), kb::kCtrl | kb::kShift},
    {"Enter", kb::kEnter, 0},
    {"Ctrl+Enter", kb::kCtrlEnter, kb::kCtrl},
    {"Esc", kb::kEsc, 0},
    {"Tab", kb::kTab, 0},
    {"Shift+Tab", kb::kShiftTab, kb::kShift},
    {"Ctrl+Tab", kb::kCtrlTab, kb::kCtrl},
    {"Backspace", kb::kBack, 0},
    {"Alt+Backspace", kb::kAltBack, kb::kAlt},
    {"Space", kb::kSpace, 0},
    {"Up", kb::kUp, 0},
    {"Shift+Up", kb::kUp, kb::kShift},
    {"PgDn", kb::kPgDn, 0},
    {"Ctrl+PgUp", kb::kCtrlPgUp, kb::kCtrl},
    {"Home", kb::kHome, 0},
    {"Del", kb::kDel, 0},
    {"Ctrl+Left", kb::kCtrlLeft, kb::kCtrl},
    {"Grey+", kb::kGreyPlus, 0},
    {"Grey-", kb::kGreyMinus, 0},
    {"Grey*", kb::kGreyStar, 0},
    {"Grey/", kb::kGreySlash, 0},
    {"GreyEnter", kb::kGreyEnter, 0},
    {"B", 0x3042, 0},
    {"b", 0x3062, 0},
    {"7", 0x0837, 0},
    {"+", 0x002B, 0},
    {"Alt++", 0x002B, kb::kAlt},
    {"ä", 0x0084, 0},
    {"€", kb::kNoKey, 0},  // not in code page 437: the unhandled key
    {"pgdn", kb::kPgDn, 0},
    {"alt+x", 0x2D00, kb::kAlt},
};

TEST(KeyNames, ParseGivesCodeAndModifiers) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        const std::optional<KeyInput> key = parseKeyName(c.name);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->code, c.code);
        EXPECT_EQ(key->modifiers, c.modifiers);
    }
}

TEST(KeyNames, RejectsWhatIsNoKey) {
    // "Ctrl+" has a prefix but no key after it, unlike "Alt++". A refusal gives an empty optional,
    // which differs from "€": that parses to a value holding kNoKey.
    for (const char* name : {"", "Ctrl+", "F13", "Foo", "ab", "Hyper+X", "\x01"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parseKeyName(name).has_value());
    }
}

TEST(KeyNames, NameOfParsedKeyReadsBack) {
    for (const char* name :
         {"F6",        "Alt+X",    "Shift+Ins", "Ctrl+K",    "Ctrl+F5",      "Shift+F6", "Alt+F11",  "Enter",
          "Esc",       "Tab",      "Shift+Tab", "Backspace", "Space",        "Up",       "Shift+Up", "PgDn",
          "Ctrl+PgUp", "Ctrl+Del", "Shift+Del", "Grey+",     "Grey-",        "Grey*",    "Grey/",    "Ctrl+Left",
          "B",         "b",        "ä",         "Alt+0",     "Ctrl+Shift+F5"}) {
        SCOPED_TRACE(name);
        // The optional is dereferenced unchecked, so a name added here should also stand in
        // kNameCases, as these do.
        EXPECT_EQ(keyName(*parseKeyName(name)), name);
    }
}

TEST(KeyNames, NameShowsModifiersTheCodeImplies) {
    // A code built without its modifiers still names them.
    EXPECT_EQ(keyName(KeyInput{kb::ctrlFunctionKey(5), 0}), "Ctrl+F5");
    EXPECT_EQ(keyName(KeyInput{0x2D00, 0}), "Alt+X");
    EXPECT_EQ(keyName(KeyInput{kb::kShiftIns, 0}), "Shift+Ins");
    EXPECT_EQ(keyName(KeyInput{0x250B, 0}), "Ctrl+K");
    EXPECT_EQ(keyName(KeyInput{kb::kNoKey, 0}), "(unknown)");
    EXPECT_EQ(keyName(KeyInput{0x0010, 0}), "►");
    // A code without a name falls back to its hexadecimal value.
    EXPECT_EQ(keyName(KeyInput{0xFF00, 0}), "0xFF00");
}

}  // namespace
}  // namespace snibox::ui
