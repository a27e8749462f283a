/*
 * Checks how a key becomes an editor command. A key state selects one of four tables: 0 for plain
 * keys, 1 after Ctrl+Q, 2 after Ctrl+K and 3 after Ctrl+O. A prefix key sets the state, and the
 * next key uses it up whether its table knows the key or not. The cases run through one
 * parameterised test that compares the result and the state left behind.
 */
#include <gtest/gtest.h>

#include "editor/ui/editor_commands.h"
#include "editor/ui/key_map.h"

namespace snibox::editor {
namespace {

using Kind = KeyConversion::Kind;

// The counts catch an entry that is lost or added by accident, which the cases below might not
// touch.
TEST(KeyMap, TablesHaveTheirEntries) {
    EXPECT_EQ(keyMap(0).size(), 37u);
    EXPECT_EQ(keyMap(1).size(), 8u);
    EXPECT_EQ(keyMap(2).size(), 7u);
    EXPECT_EQ(keyMap(3).size(), 3u);
}

// One key press with the state it meets and the state it must leave. The command counts only where
// the kind is Command; the other cases carry 0 there.
struct Conversion {
    const char* name;
    std::uint8_t keyStateBefore;
    kb::KeyCode code;
    std::uint8_t modifiers;
    Kind kind;
    std::uint16_t command;
    std::uint8_t keyStateAfter;
};

class KeyConversionCases : public ::testing::TestWithParam<Conversion> {};

TEST_P(KeyConversionCases, Converts) {
    const Conversion& c = GetParam();
    // A copy, because convertKey changes the state through its reference and the parameter is
    // const.
    std::uint8_t keyState = c.keyStateBefore;
    const KeyConversion k = convertKey(c.code, c.modifiers, keyState);
    EXPECT_EQ(k.kind, c.kind);
    if (c.kind == Kind::Command) {
        EXPECT_EQ(k.command, c.command);
    }
    EXPECT_EQ(keyState, c.keyStateAfter);
}

// In the numeric codes the low byte is the character: 0x3042 carries "B" and 0x3062 "b", and after
// Ctrl+K both must give the same command as Ctrl+B.
INSTANTIATE_TEST_SUITE_P(
    All, KeyConversionCases,
    ::testing::Values(Conversion{"CtrlKIsAPrefix", 0, kb::ctrlLetter('K'), kb::kCtrl, Kind::Prefix, 0, 2},
                      Conversion{"CtrlQIsAPrefix", 0, kb::ctrlLetter('Q'), kb::kCtrl, Kind::Prefix, 0, 1},
                      Conversion{"CtrlOIsAPrefix", 0, kb::ctrlLetter('O'), kb::kCtrl, Kind::Prefix, 0, 3},
                      Conversion{"CtrlKThenCtrlB", 2, kb::ctrlLetter('B'), kb::kCtrl, Kind::Command, cmStartSelect, 0},
                      Conversion{"CtrlKThenUpperB", 2, 0x3042, 0, Kind::Command, cmStartSelect, 0},
                      Conversion{"CtrlKThenLowerB", 2, 0x3062, 0, Kind::Command, cmStartSelect, 0},
                      Conversion{"CtrlKThenLetterNotInTableIsTyped", 2, 0x2D78, 0, Kind::Key, 0, 0},
                      Conversion{"CtrlQThenF", 1, 0x2166, 0, Kind::Command, cmFind, 0},
                      Conversion{"CtrlQThenCtrlY", 1, kb::ctrlLetter('Y'), kb::kCtrl, Kind::Command, cmDelEnd, 0},
                      Conversion{"CtrlOThenW", 3, 0x1157, 0, Kind::Command, cmToggleWordWrap, 0},
                      Conversion{"PrefixTablesAreNotUsedWithoutPrefix", 0, 0x3062, 0, Kind::Key, 0, 0},
                      Conversion{"BackspaceMatchesCtrlH", 0, kb::kBack, 0, Kind::Command, cmBackSpace, 0},
                      Conversion{"EnterMatchesCtrlM", 0, kb::kEnter, 0, Kind::Command, cmNewLine, 0},
                      Conversion{"ShiftIns", 0, kb::kShiftIns, kb::kShift, Kind::Command, cmPaste, 0},
                      Conversion{"CtrlIns", 0, kb::kCtrlIns, kb::kCtrl, Kind::Command, cmCopy, 0},
                      Conversion{"CtrlPgUp", 0, kb::kCtrlPgUp, kb::kCtrl, Kind::Command, cmTextStart, 0},
                      Conversion{"ShiftRight", 0, kb::kRight, kb::kShift, Kind::Command, cmCharRight, 0},
                      // Num Lock off: Shift with keypad 6 arrives as the digit on the arrow's key.
                      Conversion{"ShiftKeypadSixMovesRight", 0, 0x4D36, kb::kShift, Kind::Command, cmCharRight, 0},
                      Conversion{"KeypadSixWithoutShiftIsTyped", 0, 0x4D36, 0, Kind::Key, 0, 0},
                      Conversion{"TabIsTyped", 0, kb::kTab, 0, Kind::Key, 0, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace snibox::editor
