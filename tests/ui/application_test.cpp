// The application loop through the headless session: painting, quitting, the bell for
// unhandled keys, idle processing, resizing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/headless/headless_session.h"
#include "ui/status_line.h"
#include "ui/window.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

// The range from 0 to 0xFFFF makes this one definition serve every help context. The tildes
// enclose the highlighted part of the label and do not show on the screen.
std::unique_ptr<StatusLine> quitStatusLine(Application& app) {
    return std::make_unique<StatusLine>(
        app.statusLineBounds(),
        std::vector<StatusDef>{{0, 0xFFFF, {{"~Alt+X~ Feierabend"_cp437, snibox::kb::altLetter('X'), cmQuit}}}});
}

TEST(Application, PaintsDesktopWindowAndStatusLineAndQuitsWithAltX) {
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    app.setStatusLine(quitStatusLine(app));
    app.desktop()->add<Window>(Rect(2, 1, 40, 12), "Fenster"_cp437, 1);
    ui.run(app);

    EXPECT_THAT(ui.line(27), HasSubstr("Alt+X Feierabend"));
    EXPECT_THAT(ui.line(1), HasSubstr("\u2554"));  // ╔ of the active window
    EXPECT_THAT(ui.line(1), HasSubstr(" Fenster "));
    EXPECT_THAT(ui.line(1), HasSubstr("[\u25A0]"));  // close icon
    EXPECT_EQ(ui.text(0, 5, 2), "\u2591\u2591");     // desktop pattern
    EXPECT_FALSE(ui.finished());
    ui.press("Alt+X");
    EXPECT_TRUE(ui.finished());
}

// The bell is counted per key: one F12 makes 1, "F12 x" adds two more and makes 3. Pasted text and
// the handled Alt+X leave the count at 3.
TEST(Application, BellsOnceForEachUnhandledKeyOnly) {
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    app.setStatusLine(quitStatusLine(app));
    ui.run(app);
    ui.press("F12");
    EXPECT_EQ(ui.bells(), 1);
    ui.press("F12 x");
    EXPECT_EQ(ui.bells(), 3);
    ui.paste("pasted text is not a key");
    EXPECT_EQ(ui.bells(), 3);
    ui.press("Alt+X");  // handled by the status line: no bell
    EXPECT_EQ(ui.bells(), 3);
}

// The status line takes one row, so the desktop, and the window that fills it, is one row lower
// than the screen: 28 gives 27, 24 gives 23, 30 gives 29.
TEST(Application, ResizeKeepsBarsAtTheEdgesAndFullDesktopWindowsFollow) {
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    app.setStatusLine(quitStatusLine(app));
    auto* full = app.desktop()->add<Window>(app.desktop()->getExtent(), "Voll"_cp437);
    ui.run(app);
    EXPECT_EQ(full->size(), (Point{94, 27}));
    ui.resize(80, 24);
    EXPECT_EQ(ui.width(), 80);
    EXPECT_THAT(ui.line(23), HasSubstr("Alt+X Feierabend"));
    EXPECT_EQ(full->size(), (Point{80, 23}));
    ui.resize(100, 30);
    EXPECT_EQ(full->size(), (Point{100, 29}));
    EXPECT_THAT(ui.line(29), HasSubstr("Alt+X Feierabend"));
}

}  // namespace

// Every command id can be switched off, the high ones of the dialogs and the editor too.
TEST(Application, DisablesCommandsOfEveryNumber) {
    // The ids include both sides of the step from 255 to 256 and the highest 16-bit number. Each
    // starts out enabled, and switching it off must be reversible.
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    for (CommandId c :
         {CommandId{1}, CommandId{255}, CommandId{256}, CommandId{510}, CommandId{9000}, CommandId{65535}}) {
        EXPECT_TRUE(app.commandEnabled(c)) << c;
        app.disableCommand(c);
        EXPECT_FALSE(app.commandEnabled(c)) << c;
        app.enableCommand(c);
        EXPECT_TRUE(app.commandEnabled(c)) << c;
    }
    CommandSet range = CommandSet::none();
    // Both ends belong to the range: 260 goes off with it, while its neighbours 249 and 261 stay
    // on.
    range.enableRange(250, 260);
    app.disableCommands(range);
    EXPECT_TRUE(app.commandEnabled(249));
    EXPECT_FALSE(app.commandEnabled(255));
    EXPECT_FALSE(app.commandEnabled(260));
    EXPECT_TRUE(app.commandEnabled(261));
}
