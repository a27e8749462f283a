// The menu bar and the status line: opening, choosing, disabled items and keys, hints
// per help context.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codepage437.h"
#include "ui/menu_bar.h"
#include "ui/status_line.h"
#include "ui/window.h"
#include "ui_test_app.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;
using namespace snibox::ui::testing;
namespace kb = snibox::kb;
using ::testing::HasSubstr;

namespace {

constexpr CommandId cmSave = 202, cmChange = 216, cmEditorOn = 223, cmViewEntry = 219, cmAbout = 270;

// Builds an application with a three-title menu bar and a status line of three context ranges,
// then starts it, so that a test begins with the main loop waiting for input. The app reference is
// initialised from ui, which must therefore stay declared before it.
struct MenuTest : ::testing::Test {
    HeadlessSession ui;
    TestApp& app = ui.own<TestApp>(ui.backend());

    void SetUp() override {
        Menu menu;
        menu.items = {
            subMenu("~P~rogramm",
                    0x0501,
                    {menuItem("~I~nfo", "", cmAbout, kb::kNoKey, 0x0400),
                     menuItem("~B~eenden", "Alt+X", cmQuit, kb::altFunctionKey(4), 0xFF08)}),
            subMenu("~A~rchiv",
                    0x0506,
                    {menuItem(snibox::dosText("Änderungen ~s~ichern"), "F11", cmSave, kb::kF11, 0x0410),
                     menuSeparator(),
                     menuItem("Archiv ~W~echseln...", "F6", cmChange, kb::kF6, 0x0407)}),
            subMenu("~F~enster",
                    0x0504,
                    {menuItem("~E~ditormodus", "F3", cmEditorOn, kb::kF3, 0x0421),
                     menuItem("~E~intrag ansehen", "F4", cmViewEntry, kb::kF4, 0x0408)}),
        };
        app.setMenuBar(std::make_unique<MenuBar>(app.menuBarBounds(), std::move(menu)));
        // Each StatusDef covers an inclusive range of help contexts and brings its own items. The
        // contexts used by the tests fall into different ranges: 0x0100 into the first, 0x4000
        // into the second, which holds just that value, and 0x4001 into the third. The items with
        // empty text take no visible label but still bind F10 to cmMenu.
        app.setStatusLine(std::make_unique<StatusLine>(
            app.statusLineBounds(),
            std::vector<StatusDef>{
                {0x0000,
                 0x38FF,
                 {{"~Alt+X~ Feierabend"_cp437, kb::altLetter('X'), cmQuit}, {""_cp437, kb::kF10, cmMenu}}},
                {0x4000,
                 0x4000,
                 {{"~Alt-F3~ Betrachtermodus"_cp437, kb::altFunctionKey(3), 224}, {""_cp437, kb::kF10, cmMenu}}},
                {0x4001, 0xFFFF, {{"~F5~ Eintragsliste"_cp437, kb::kF5, 217}, {""_cp437, kb::kF10, cmMenu}}}},
            [](std::uint16_t ctx) -> Cp437Text {
                // 0x0407 and 0x0410 are the help contexts of two items in the "Archiv" menu, so
                // highlighting one of them brings up its hint. A context without a case gives an
                // empty text, which clears the previous hint.
                switch (ctx) {
                    case 0x0407: return "Zeigt die Liste aller Archivdateien an"_cp437;
                    case 0x0410: return snibox::dosText("Speichert alle Änderungen");
                    case 0x4001: return "Betrachter"_cp437;
                    default: return {};
                }
            }));
        ui.run(app);
    }
};

TEST_F(MenuTest, AltLetterOpensAMenuAndEnterOrTheLetterChooses) {
    EXPECT_THAT(ui.line(0), HasSubstr("Programm  Archiv  Fenster"));
    ui.press("Alt+A");
    EXPECT_TRUE(ui.contains("Archiv Wechseln..."));
    EXPECT_TRUE(ui.contains("F11"));
    // The menu opens with "Änderungen sichern" highlighted. A single Down passes the separator,
    // because that line can't be highlighted.
    ui.press("Down Enter");  // over the separator onto "Archiv Wechseln..."
    EXPECT_EQ(app.commands, (std::vector<CommandId>{cmChange}));
    EXPECT_FALSE(ui.contains("Archiv Wechseln..."));
    ui.press("Alt+A");
    // The marked letter needs no Alt once the menu is open, and it chooses at once without Enter.
    ui.type("s");
    EXPECT_EQ(app.commands.back(), cmSave);
}

TEST_F(MenuTest, TheFirstItemAnswersARepeatedLetter) {
    ui.press("Alt+F");
    // Both items of this menu mark an E. The small "e" matches the capital one, and the search
    // stops at the first hit, so cmViewEntry is not sent.
    ui.type("e");
    EXPECT_EQ(app.commands, (std::vector<CommandId>{cmEditorOn}));
}

TEST_F(MenuTest, F10HighlightsTheFirstTitleAndEnterOrDownOpensIt) {
    // F10 alone opens nothing: F10 then Enter must not choose the first item.
    ui.press("F10");
    EXPECT_FALSE(ui.contains("Beenden"));
    ui.press("Esc");
    // Right and Left cancel each other out, so Down opens "Programm" again. "Beenden" is an item
    // of that menu and serves as the sign that it is open.
    ui.press("F10 Right Left Down");
    EXPECT_TRUE(ui.contains("Beenden"));
    ui.press("Esc F10 Enter");
    EXPECT_TRUE(ui.contains("Beenden"));
    // With a menu open, Right closes it and opens its neighbour, without a further Enter.
    ui.press("Right");
    EXPECT_TRUE(ui.contains("Archiv Wechseln..."));
    EXPECT_FALSE(ui.contains("Beenden"));
    ui.press("Esc");
    EXPECT_FALSE(ui.contains("Archiv Wechseln..."));
    EXPECT_TRUE(app.commands.empty());
    EXPECT_EQ(ui.bells(), 0);
}

TEST_F(MenuTest, StatusLineShowsTheHintOfTheHighlightedItem) {
    ui.press("Alt+A");
    // Row 27 is the bottom one of the 28-row screen. The expected text goes through code page 437
    // and back to UTF-8, so that it is compared in the form the screen text has.
    EXPECT_THAT(ui.line(27),
                HasSubstr(snibox::toUtf8(snibox::dosText("Speichert alle Änderungen"), snibox::LineEnds::Glyphs)));
    ui.press("Down");
    EXPECT_THAT(ui.line(27), HasSubstr("Zeigt die Liste aller Archivdateien an"));
    ui.press("Esc");
    EXPECT_THAT(ui.line(27), ::testing::Not(HasSubstr("Archivdateien")));
}

TEST_F(MenuTest, DisabledItemIsGreyCannotBeChosenAndItsKeyDoesNothing) {
    app.disableCommand(cmSave);
    ui.press("F11");
    EXPECT_EQ(ui.bells(), 1);
    EXPECT_TRUE(app.commands.empty());
    ui.press("Alt+A");
    // The search leaves out the leading "Ä" and finds the position of the "n". That cell is kept,
    // because the same place is read again after the highlight has moved on.
    const auto item = ui.find("nderungen sichern");
    ASSERT_TRUE(item);
    EXPECT_EQ(ui.attr(item->x, item->y), 0x28);  // highlighted but disabled
    ui.press("Enter");
    EXPECT_TRUE(ui.contains("nderungen sichern"));  // still open, nothing chosen
    // Moving away must still be possible from a disabled item, which shows that it takes the
    // highlight and only refuses to be chosen.
    ui.press("Down");
    EXPECT_EQ(ui.attr(item->x, item->y), 0x78);  // grey
    ui.press("Esc");
    EXPECT_TRUE(app.commands.empty());
    app.enableCommand(cmSave);
    ui.press("F11");
    EXPECT_EQ(app.commands, (std::vector<CommandId>{cmSave}));
}

TEST_F(MenuTest, ItemKeysWorkWithoutOpeningTheMenu) {
    ui.press("F6");
    // "Beenden" shows "Alt+X" as its key text but is bound to Alt+F4. The text is only a label,
    // and the key code alone decides what works.
    ui.press("Alt+F4");
    EXPECT_EQ(app.commands, (std::vector<CommandId>{cmChange}));
    EXPECT_TRUE(ui.finished());  // cmQuit ended the main loop
}

TEST_F(MenuTest, MouseOpensATitleAndChoosesAnItem) {
    const auto title = ui.find("Fenster");
    ASSERT_TRUE(title);
    ui.click(title->x, 0);
    const auto item = ui.find("Eintrag ansehen");
    ASSERT_TRUE(item);
    ui.click(item->x + 2, item->y);
    EXPECT_EQ(app.commands, (std::vector<CommandId>{cmViewEntry}));
    ui.click(title->x, 0);
    // The command count stays at one afterwards, so closing by a click outside sends nothing.
    ui.click(50, 15);  // outside: closes
    EXPECT_FALSE(ui.contains("Eintrag ansehen"));
    EXPECT_EQ(app.commands.size(), 1u);
}

TEST_F(MenuTest, StatusLineFollowsTheHelpContextRanges) {
    auto* w = app.desktop()->add<Window>(Rect(0, 0, 40, 10), "Text"_cp437);
    w->setHelpCtx(0x4001);
    // The context was set directly and not through an input event, so the screen is refreshed
    // before the status line is read.
    ui.refresh();
    EXPECT_THAT(ui.line(27), HasSubstr("F5 Eintragsliste"));
    EXPECT_THAT(ui.line(27), HasSubstr("Betrachter"));
    // No menu item has F5, so command 217 can only come from the status item of the current range.
    ui.press("F5");
    EXPECT_EQ(app.commands, (std::vector<CommandId>{217}));
    w->setHelpCtx(0x4000);
    ui.refresh();
    EXPECT_THAT(ui.line(27), HasSubstr("Alt-F3 Betrachtermodus"));
    EXPECT_THAT(ui.line(27), ::testing::Not(HasSubstr("Feierabend")));
    ui.press("Alt+X");  // not an item of this range: nothing
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.bells(), 1);
    ui.press("F10 Enter");  // the hidden item still works
    EXPECT_TRUE(ui.contains("Beenden"));
    ui.press("Esc");
    app.disableCommand(224);
    ui.press("Alt+F3");
    // The bell count runs on through the test: one from Alt+X above and one from this key, whose
    // command is now disabled.
    EXPECT_EQ(ui.bells(), 2);
    // Back in the first range, the quit item is drawn again and can be clicked.
    w->setHelpCtx(0x0100);
    ui.refresh();
    ui.click(2, 27);  // on "Alt+X Feierabend"
    EXPECT_TRUE(ui.finished());
}

}  // namespace
