// Dialogs with their controls, driven like a user: Esc, Enter and the default button,
// hot letters, labels, input lines with validators, the bell in a dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codepage437.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/param_text.h"
#include "ui_test_app.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;
using namespace snibox::ui::testing;
using ::testing::HasSubstr;

namespace {

// Members are built in the order declared, so the session exists before the app and the dialog
// that are obtained from it. Each test adds its own controls first and only then calls run.start.
struct DialogTest : ::testing::Test {
    HeadlessSession ui;
    TestApp& app = ui.own<TestApp>(ui.backend());
    // The dialog's corner at (10, 3) is the offset between the controls' coordinates and the
    // screen: a control at row 2 shows on screen row 5, which is why the mouse tests add 10 and 3.
    RecordingDialog& dialog = ui.own<RecordingDialog>(Rect(10, 3, 60, 17), "Probe"_cp437);
    ModalRun run;
};

TEST_F(DialogTest, EscCancelsAndBellsOnlyForKeysNobodyTakes) {
    dialog.add<Button>(Rect(2, 10, 14, 12), "O~K~"_cp437, cmOK, bfDefault);
    run.start(ui, app, dialog);
    EXPECT_THAT(ui.line(3), HasSubstr(" Probe "));
    ui.press("F12");
    EXPECT_EQ(ui.bells(), 1);
    ui.press("Esc");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(run.result, cmCancel);
    // The count runs on from F12, so a value still at 1 means that Esc itself rang no bell.
    EXPECT_EQ(ui.bells(), 1);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    auto* name = dialog.add<InputLine>(Rect(2, 2, 20, 3), 10);
    dialog.add<Button>(Rect(2, 10, 14, 12), "O~K~"_cp437, cmOK, bfDefault);
    dialog.add<Button>(Rect(16, 10, 28, 12), "~N~ein"_cp437, cmNo);
    run.start(ui, app, dialog);
    EXPECT_EQ(dialog.current(), name);
    // Tab follows the order of adding: from the input line to OK, then to "Nein".
    ui.press("Tab Tab");  // onto "Nein": it takes over the default role
    ui.press("Enter");
    EXPECT_EQ(run.result, cmNo);

    // The same dialog runs a second time with the focus still on "Nein", so two steps back reach
    // the input line.
    run.start(ui, app, dialog);
    ui.press("Shift+Tab Shift+Tab Enter");  // back on the input line: OK is default again
    EXPECT_EQ(run.result, cmOK);
}

TEST_F(DialogTest, HotLettersWithAltEverywhereAndPlainWhereNoInputTakesThem) {
    auto* line = dialog.add<InputLine>(Rect(12, 2, 30, 3), 10);
    dialog.add<Label>(Rect(2, 2, 11, 3), "~B~etreff"_cp437, line);
    auto* other = dialog.add<InputLine>(Rect(12, 4, 30, 5), 10);
    dialog.add<Button>(Rect(16, 10, 28, 12), "~N~ein"_cp437, cmNo);
    run.start(ui, app, dialog);
    // The text holds both hot letters, n of the button and b of the label; neither may act while
    // an input line has the focus.
    ui.type("nab");  // typed into the line, not the button's letter
    EXPECT_EQ(line->text(), "nab"_cp437);
    // The focus has to leave the first line, or Alt+B below would prove nothing.
    ui.press("Tab");
    EXPECT_TRUE(other->focused());
    ui.press("Alt+B");  // the label moves the focus to its control
    EXPECT_TRUE(line->focused());
    ui.press("Alt+N");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(run.result, cmNo);
}

TEST_F(DialogTest, PlainLetterPressesAButtonWhenTheFocusIsOnAButton) {
    dialog.add<Button>(Rect(2, 10, 14, 12), "O~K~"_cp437, cmOK, bfDefault);
    dialog.add<Button>(Rect(16, 10, 28, 12), "~N~ein"_cp437, cmNo);
    run.start(ui, app, dialog);
    // Enter would give cmOK here, so cmNo can only come from the letter, which also matches in
    // lower case.
    ui.type("n");
    EXPECT_EQ(run.result, cmNo);
}

TEST_F(DialogTest, ClickingAButtonPressesItButReleasingOutsideDoesNot) {
    dialog.add<Button>(Rect(2, 10, 14, 12), "O~K~"_cp437, cmOK, bfDefault);
    dialog.add<Button>(Rect(16, 10, 28, 12), "~N~ein"_cp437, cmNo);
    run.start(ui, app, dialog);
    ui.mouseDown(10 + 20, 3 + 10);
    // Column 40, row 5 is still inside the dialog but off the button, which covers columns 16 to
    // 27. The release there must not count as a press.
    ui.mouseMove(10 + 40, 3 + 5);
    ui.mouseUp(10 + 40, 3 + 5);
    EXPECT_FALSE(ui.finished());
    ui.click(10 + 20, 3 + 10);
    EXPECT_EQ(run.result, cmNo);
}

TEST_F(DialogTest, DisabledCommandMakesItsButtonGreyAndUnpressable) {
    constexpr CommandId cmProbe = 120;
    // Disabled before the button is made, so the button has to start out grey.
    app.disableCommand(cmProbe);
    dialog.add<Button>(Rect(2, 10, 14, 12), "~P~robe"_cp437, cmProbe);
    dialog.add<Button>(Rect(16, 10, 28, 12), "O~K~"_cp437, cmOK, bfDefault);
    run.start(ui, app, dialog);
    // The dialog's title also reads "Probe", on screen row 3; the button starts at row 13, and the
    // 10 keeps the search on the button's text.
    const auto pos = ui.find("Probe", 10);
    ASSERT_TRUE(pos);
    EXPECT_EQ(ui.attr(pos->x, pos->y), 0x78);  // the disabled button colour
    // A disabled button does not take its hot letter, so the key ends as one that nobody handled:
    // a bell and no command.
    ui.press("Alt+P");
    EXPECT_EQ(ui.bells(), 1);
    EXPECT_TRUE(dialog.commands.empty());
    app.enableCommand(cmProbe);
    // Has to come before the next Alt+P, as the button learns of the enabled command only here.
    ui.refresh();  // idle processing announces the change
    ui.press("Alt+P");
    EXPECT_EQ(dialog.commands, (std::vector<CommandId>{cmProbe}));
    EXPECT_NE(ui.attr(pos->x, pos->y), 0x78);
}

TEST_F(DialogTest, RangeValidatorRefusesOKAndReportsThroughItsCallback) {
    // The callback writes to these through references, so it may only run while the test body is
    // active.
    long reportedMin = 0, reportedMax = 0;
    auto* threshold = dialog.add<InputLine>(
        Rect(2, 2, 12, 3), 8, std::make_unique<RangeValidator>(100, 20000, [&](long min, long max) {
            // Kept apart from the box so that the limits can be checked as numbers as well as in
            // the shown text.
            reportedMin = min;
            reportedMax = max;
            messageBoxF(app, mfError | mfOKButton, "Der eingegebene Wert muß zwischen\n%ld und %ld liegen!", min, max);
        }));
    auto* other = dialog.add<InputLine>(Rect(2, 4, 12, 5), 8);
    dialog.add<Button>(Rect(16, 10, 28, 12), "O~K~"_cp437, cmOK, bfDefault);
    run.start(ui, app, dialog);
    ui.type("5x0");  // letters do not appear
    EXPECT_EQ(threshold->text(), "50"_cp437);
    // Leaving the field with 50 in it is allowed; the range is checked when OK is pressed, not
    // when the focus moves.
    ui.press("Tab");
    EXPECT_TRUE(other->focused());
    ui.press("Enter");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(reportedMin, 100);
    EXPECT_EQ(reportedMax, 20000);
    EXPECT_TRUE(ui.contains("100 und 20000 liegen!"));
    ui.press("Enter");  // closes the error box; the dialog stays with the focus on the field
    EXPECT_FALSE(ui.finished());
    EXPECT_TRUE(threshold->focused());
    // One above the upper limit, so it is refused; 20000 below is the limit itself and passes.
    ui.type("20001");
    ui.press("Enter");
    EXPECT_TRUE(ui.contains("liegen!"));
    ui.press("Enter");
    // Must replace the refused 20001 and not be appended to it, or the value would stay out of
    // range.
    ui.type("20000");
    ui.press("Enter");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(run.result, cmOK);
}

TEST_F(DialogTest, EmptyFieldIsNotANumberButCancelNeverAsks) {
    int reports = 0;
    dialog.add<InputLine>(
        Rect(2, 2, 12, 3), 8, std::make_unique<RangeValidator>(100, 20000, [&](long, long) { ++reports; }));
    dialog.add<Button>(Rect(16, 10, 28, 12), "O~K~"_cp437, cmOK, bfDefault);
    run.start(ui, app, dialog);
    ui.press("Enter");
    EXPECT_EQ(reports, 1);
    // The field is still empty and would be refused again, but cancelling skips the validator, so
    // the count stays at 1.
    ui.press("Esc");
    EXPECT_EQ(run.result, cmCancel);
    EXPECT_EQ(reports, 1);
}

TEST_F(DialogTest, DisplayOnlyLineShowsItsTextButTakesNoFocus) {
    auto* path = dialog.add<InputLine>(Rect(2, 2, 30, 3), 79);
    path->setDisplayOnly(true);
    path->setText("/home/user/swag");
    auto* button = dialog.add<Button>(Rect(2, 10, 14, 12), "W~e~chseln"_cp437, 130);
    run.start(ui, app, dialog);
    // The line was added first, yet the focus starts on the button because a display-only line is
    // passed over.
    EXPECT_EQ(dialog.current(), button);
    EXPECT_THAT(ui.line(5), HasSubstr("/home/user/swag"));
    // Lands on the line itself, at screen column 15, row 5.
    ui.click(10 + 5, 3 + 2);
    EXPECT_EQ(dialog.current(), button);
}

TEST_F(DialogTest, ParamTextFormatsItsValueAtEveryDraw) {
    int found = 3;
    // The lambda holds a reference to found, so each call formats the value of that moment.
    dialog.add<ParamText>(Rect(2, 2, 40, 3), [&] { return Cp437Text("Gefunden: " + std::to_string(found)); });
    run.start(ui, app, dialog);
    EXPECT_THAT(ui.line(5), HasSubstr("Gefunden: 3"));
    found = 12;
    // Assigning to found tells the view nothing; the explicit draw calls the lambda again.
    dialog.drawView();
    ui.refresh();
    EXPECT_THAT(ui.line(5), HasSubstr("Gefunden: 12"));
}

}  // namespace
