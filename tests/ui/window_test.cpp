// Windows on the desktop: moving and resizing by keyboard and mouse, closing, zooming,
// the active frame, shadows, and dialogs kept on screen when the terminal shrinks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/dialog.h"
#include "ui/window.h"
#include "ui_test_app.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;
using namespace snibox::ui::testing;
using ::testing::HasSubstr;

namespace {

struct WindowTest : ::testing::Test {
    HeadlessSession ui;
    TestApp& app = ui.own<TestApp>(ui.backend());
};

TEST_F(WindowTest, KeyboardMoveAndResizeThroughCmResize) {
    auto* w = app.desktop()->add<Window>(Rect(10, 5, 40, 15), "Fenster"_cp437);
    ui.run(app);
    app.putEvent(Event::command(cmResize));
    ui.refresh();
    ui.press("Right Right Down Shift+Right Shift+Down Enter");
    EXPECT_EQ(w->getBounds(), Rect(12, 6, 43, 17));
    app.putEvent(Event::command(cmResize));
    ui.refresh();
    ui.press("Left Left Esc");  // Esc puts it back
    EXPECT_EQ(w->getBounds(), Rect(12, 6, 43, 17));
}

TEST_F(WindowTest, MouseDragsTheTitleAndTheCornerAndClicksTheIcons) {
    auto* w = app.desktop()->add<Window>(Rect(10, 5, 40, 15), "Fenster"_cp437, 2);
    ui.run(app);
    ui.drag(20, 5, 25, 8);
    EXPECT_EQ(w->getBounds(), Rect(15, 8, 45, 18));
    ui.drag(44, 17, 49, 19);  // the resize corner
    EXPECT_EQ(w->getBounds(), Rect(15, 8, 50, 20));
    EXPECT_THAT(ui.line(8), HasSubstr("2"));
    ui.click(15 + 35 - 4, 8);  // zoom icon
    EXPECT_EQ(w->getBounds(), app.desktop()->getExtent());
    ui.click(94 - 4, 0);
    EXPECT_EQ(w->getBounds(), Rect(15, 8, 50, 20));
    ui.click(15 + 3, 8);  // close icon
    EXPECT_TRUE(app.desktop()->children().empty());
}

TEST_F(WindowTest, ClickOnABackWindowBringsItToTheFrontAndOnlyTheFrontOneIsActive) {
    auto* back = app.desktop()->add<Window>(Rect(0, 0, 30, 10), "Hinten"_cp437);
    auto* front = app.desktop()->add<Window>(Rect(20, 5, 60, 15), "Vorn"_cp437);
    ui.run(app);
    EXPECT_EQ(ui.text(20, 5, 1), "\u2554");  // double line: active
    EXPECT_EQ(ui.text(0, 0, 1), "\u250C");   // single line: passive
    ui.click(5, 5);
    EXPECT_EQ(app.desktop()->current(), back);
    EXPECT_EQ(app.desktop()->children().back(), back);
    EXPECT_EQ(ui.text(0, 0, 1), "\u2554");
    EXPECT_FALSE(front->getState(sfSelected));
    // The shadow lies to the right of and below the front window.
    EXPECT_EQ(ui.attr(30, 3), kShadowAttr);
    EXPECT_EQ(ui.attr(5, 10), kShadowAttr);
}

TEST_F(WindowTest, HiddenWindowsAreNotShownAndHandTheFocusOn) {
    auto* a = app.desktop()->add<Window>(Rect(0, 0, 30, 10), "Eins"_cp437);
    auto* b = app.desktop()->add<Window>(Rect(40, 0, 70, 10), "Zwei"_cp437);
    ui.run(app);
    b->hide();
    ui.refresh();
    EXPECT_FALSE(ui.contains("Zwei"));
    EXPECT_EQ(app.desktop()->current(), a);
    b->show();
    b->select();
    ui.refresh();
    EXPECT_TRUE(ui.contains("Zwei"));
}

TEST_F(WindowTest, DialogsKeepTheirSizeAndStayOnScreenWhenTheTerminalShrinks) {
    auto& dialog = ui.own<Dialog>(Rect(5, 0, 91, 23), "Breit"_cp437);
    ModalRun run;
    run.start(ui, app, dialog);
    ui.resize(80, 24);
    EXPECT_EQ(dialog.size(), (Point{86, 23}));
    EXPECT_EQ(dialog.origin().x, 0);  // moved left as far as it goes
    EXPECT_EQ(dialog.origin().y, 0);
    ui.resize(94, 28);
    EXPECT_EQ(dialog.size(), (Point{86, 23}));
    ui.press("Esc");
    EXPECT_EQ(run.result, cmCancel);
}

}  // namespace
