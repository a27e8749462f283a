// Message boxes: kinds, titles, buttons, layout, and the time-out counted in virtual time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui_test_app.h"

using namespace snibox::ui;
using namespace snibox::ui::testing;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

struct MessageBoxTest : ::testing::Test {
    HeadlessSession ui;
    TestApp& app = ui.own<TestApp>(ui.backend());
    CommandId result = 0;
    void show(std::string text, std::uint16_t flags) {
        ui.start([this, text, flags] { result = messageBox(app, text, flags); });
    }
};

TEST_F(MessageBoxTest, TitlesAndButtonsFollowTheFlags) {
    struct Case {
        std::uint16_t flags;
        const char* title;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {{0x0400, " Warnung ", {"OK"}},
                          {0x0401, " Fehler ", {"OK"}},
                          {0x0402, " Information ", {"OK"}},
                          {0x0303, " Bestätigung ", {"Ja", "Nein"}},
                          {0x0B03, " Bestätigung ", {"Ja", "Nein", "Abbruch"}}};
    for (const Case& c : cases) {
        show("Text", c.flags);
        EXPECT_TRUE(ui.contains(c.title)) << c.title;
        for (const char* b : c.buttons) EXPECT_TRUE(ui.contains(b)) << b;
        ui.press("Esc");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(result, cmCancel);
    }
}

TEST_F(MessageBoxTest, IsFortyTwoByNineCentredOnTheDesktopWithCentredLines) {
    show("kurz\nein etwas l\xe4ngerer Text", 0x0402);
    // Desktop 94 x 28 without bars: box at x 26..67, y 9..17.
    EXPECT_EQ(ui.text(26, 9, 1), "\u2554");
    EXPECT_EQ(ui.text(67, 9, 1), "\u2557");
    EXPECT_EQ(ui.text(26, 17, 1), "\u255A");
    const auto shortLine = ui.find("kurz");
    ASSERT_TRUE(shortLine);
    EXPECT_EQ(shortLine->y, 11);
    EXPECT_NEAR(shortLine->x + 2, 26 + 21, 2);  // centred
    ui.press("Enter");
    EXPECT_EQ(result, cmOK);
}

TEST_F(MessageBoxTest, AnswersWithTheButtonsCommand) {
    show("Speichern?", 0x0303);
    ui.press("Alt+N");
    EXPECT_EQ(result, cmNo);
    show("Speichern?", 0x0303);
    ui.type("j");
    EXPECT_EQ(result, cmYes);
    show("Speichern?", 0x0303);
    ui.press("Enter");  // the first button is the default
    EXPECT_EQ(result, cmYes);
}

TEST_F(MessageBoxTest, InformationWithTimeOutClosesAfterItsSecondsAsIfEsc) {
    show("Fertig.", 0x2402);
    EXPECT_EQ(app.timeoutCounter, 2);
    ui.advance(1500ms);
    EXPECT_FALSE(ui.finished());
    ui.advance(1000ms);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(result, cmCancel);
}

TEST_F(MessageBoxTest, BoxesWithoutTimeOutStay) {
    for (std::uint16_t flags : {std::uint16_t{0x0402}, std::uint16_t{0x4401}, std::uint16_t{0x1402}}) {
        app.timeoutCounter = -1;
        show("Bleibt.", flags);
        EXPECT_EQ(app.timeoutCounter, -1) << std::hex << flags;  // nothing was asked for
        ui.advance(20s);
        EXPECT_FALSE(ui.finished()) << std::hex << flags;
        ui.press("Enter");
        EXPECT_EQ(result, cmOK);
    }
}

TEST_F(MessageBoxTest, TimeOutAfterAnEarlyAnswerReachesNoBox) {
    show("Fertig.", 0x4402);
    ui.press("Enter");
    EXPECT_EQ(result, cmOK);
    show("Zweite Frage", 0x0303);  // still open when the first box's time runs out
    ui.advance(6s);
    EXPECT_FALSE(ui.finished());
    ui.press("Esc");
}

TEST_F(MessageBoxTest, InputBoxReturnsTheTypedTextOnOK) {
    std::string value = "alt";
    ui.start([&] { result = inputBox(app, Rect(21, 9, 55, 18), "Verzeichnis erstellen", "Ihre Eingabe:", value, 12); });
    EXPECT_TRUE(ui.contains(" Verzeichnis erstellen "));
    EXPECT_TRUE(ui.contains("Ihre Eingabe:"));
    ui.type("neu1234567890");  // the selected old text is replaced; capacity 12
    ui.press("Enter");
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(value, "neu123456789");
    ui.start([&] { result = inputBox(app, "Titel", "~N~ame:", value, 8); });
    ui.type("xyz");
    ui.press("Esc");
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(value, "neu123456789");
}

}  // namespace
