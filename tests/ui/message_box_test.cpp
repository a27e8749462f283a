// Message boxes: kinds, titles, buttons, layout, and the time-out counted in virtual time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui_test_app.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;
using namespace snibox::ui::testing;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

// Runs a message box inside the headless session and keeps its answer. show() comes back while the
// box is still open, the test then sends keys or moves the virtual time, and result changes only
// when messageBox returns.
struct MessageBoxTest : ::testing::Test {
    HeadlessSession ui;
    TestApp& app = ui.own<TestApp>(ui.backend());
    CommandId result = 0;
    void show(std::string text, std::uint16_t flags) {
        // The text is captured by value because the box outlives the call to show(). Cp437View is
        // built inside the lambda over that copy, so it doesn't refer to the parameter, which is
        // gone by then.
        ui.start([this, text, flags] { result = messageBox(app, Cp437View(text), flags); });
    }
};

TEST_F(MessageBoxTest, TitlesAndButtonsFollowTheFlags) {
    struct Case {
        std::uint16_t flags;
        const char* title;
        std::vector<const char*> buttons;
    };
    // The last hexadecimal digit picks the title: 0 to 3 stand for the four kinds in this table.
    // The buttons come from higher bits, so 0x0B03 is 0x0303 with 0x0800 added and gains
    // "Abbruch".
    const Case cases[] = {{0x0400, " Warnung ", {"OK"}},
                          {0x0401, " Fehler ", {"OK"}},
                          {0x0402, " Information ", {"OK"}},
                          {0x0303, " Bestätigung ", {"Ja", "Nein"}},
                          {0x0B03, " Bestätigung ", {"Ja", "Nein", "Abbruch"}}};
    for (const Case& c : cases) {
        show("Text", c.flags);
        EXPECT_TRUE(ui.contains(c.title)) << c.title;
        for (const char* b : c.buttons) EXPECT_TRUE(ui.contains(b)) << b;
        // Esc gives cmCancel even for boxes that have no "Abbruch" button.
        ui.press("Esc");
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(result, cmCancel);
    }
}

TEST_F(MessageBoxTest, IsFortyTwoByNineCentredOnTheDesktopWithCentredLines) {
    // The left edge is (94 - 42) / 2 = 26 and the right one 26 + 42 - 1 = 67. The top is (28 - 9)
    // / 2 = 9, rounded down, and the bottom 9 + 9 - 1 = 17.
    show("kurz\nein etwas l\xe4ngerer Text", 0x0402);
    // Desktop 94 x 28 without bars: box at x 26..67, y 9..17.
    EXPECT_EQ(ui.text(26, 9, 1), "\u2554");
    EXPECT_EQ(ui.text(67, 9, 1), "\u2557");
    EXPECT_EQ(ui.text(26, 17, 1), "\u255A");
    const auto shortLine = ui.find("kurz");
    ASSERT_TRUE(shortLine);
    EXPECT_EQ(shortLine->y, 11);
    // Half of the four letters of "kurz" is added to get the middle of the word, which is compared
    // with the middle of the box at 26 + 21 = 47. The tolerance leaves room for rounding.
    EXPECT_NEAR(shortLine->x + 2, 26 + 21, 2);  // centred
    ui.press("Enter");
    EXPECT_EQ(result, cmOK);
}

TEST_F(MessageBoxTest, AnswersWithTheButtonsCommand) {
    show("Speichern?", 0x0303);
    ui.press("Alt+N");
    EXPECT_EQ(result, cmNo);
    show("Speichern?", 0x0303);
    // The marked letter works with or without Alt, since no input field in the box needs typed
    // characters.
    ui.type("j");
    EXPECT_EQ(result, cmYes);
    show("Speichern?", 0x0303);
    ui.press("Enter");  // the first button is the default
    EXPECT_EQ(result, cmYes);
}

TEST_F(MessageBoxTest, AQuestionThatGivesWorkUpHasNeinAsItsDefault) {
    // Enter and Space (the focused button) both answer "Nein"; "Ja" must be chosen.
    for (const char* key : {"Enter", "Space"}) {
        // Cleared for each key, or the second round could pass on the cmNo left by the first.
        result = 0;
        show("Verwerfen?", mfConfirmation | mfYesButton | mfNoButton | mfDefaultNo);
        ui.press(key);
        EXPECT_TRUE(ui.finished()) << key;
        EXPECT_EQ(result, cmNo) << key;
    }
    show("Verwerfen?", mfConfirmation | mfYesButton | mfNoButton | mfDefaultNo);
    // The changed default affects only Enter and the focused button, and the letter still reaches
    // "Ja".
    ui.press("Alt+J");
    EXPECT_EQ(result, cmYes);
    show("Verwerfen?", mfConfirmation | mfYesButton | mfNoButton | mfCancelButton | mfDefaultNo);
    ui.press("Esc");
    EXPECT_EQ(result, cmCancel);
}

TEST_F(MessageBoxTest, InformationWithTimeOutClosesAfterItsSecondsAsIfEsc) {
    show("Fertig.", 0x2402);
    EXPECT_EQ(app.timeoutCounter, 2);
    // The first step ends at 1.5 s, before the two seconds are over, and the second at 2.5 s,
    // after them.
    ui.advance(1500ms);
    EXPECT_FALSE(ui.finished());
    ui.advance(1000ms);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(result, cmCancel);
}

TEST_F(MessageBoxTest, BoxesWithoutTimeOutStay) {
    for (std::uint16_t flags : {std::uint16_t{0x0402}, std::uint16_t{0x4401}, std::uint16_t{0x1402}}) {
        // -1 marks the counter as untouched, so the check after show() proves that these flags
        // start no countdown.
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
    // The second box opens with the first one's time still unexpired, so a countdown that survived
    // its box would close this one during the six seconds.
    show("Zweite Frage", 0x0303);  // still open when the first box's time runs out
    ui.advance(6s);
    EXPECT_FALSE(ui.finished());
    ui.press("Esc");
}

TEST_F(MessageBoxTest, InputBoxReturnsTheTypedTextOnOK) {
    Cp437Text value("alt");
    // value is captured by reference, so the box must be closed before the test ends.
    ui.start([&] { result = inputBox(app, Rect(21, 9, 55, 18), "Verzeichnis erstellen", "Ihre Eingabe:", value, 12); });
    EXPECT_TRUE(ui.contains(" Verzeichnis erstellen "));
    EXPECT_TRUE(ui.contains("Ihre Eingabe:"));
    // Thirteen characters are typed and the last one, "0", is dropped.
    ui.type("neu1234567890");  // the selected old text is replaced; capacity 12
    ui.press("Enter");
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(value, "neu123456789"_cp437);
    // The capacity of 8 is below the 12 characters already in value. After Esc the variable is
    // neither replaced by "xyz" nor cut to 8.
    ui.start([&] { result = inputBox(app, "Titel", "~N~ame:", value, 8); });
    ui.type("xyz");
    ui.press("Esc");
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(value, "neu123456789"_cp437);
}

}  // namespace

namespace {

// Puts "|" between lines so that one comparison shows every break. The separator depends on out
// being non-empty, so empty lines at the start leave no mark.
std::string joined(const std::vector<Cp437Text>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "|") + l.bytes();
    return out;
}

std::vector<Cp437Text> fit(const std::string& text, int width, int rows) {
    return fitMessageLines(Cp437View(text), width, rows);
}

TEST(MessageBoxText, WrapsAtBlanksAndAfterPathSeparatorsAndDropsNoWord) {
    const std::string path = "/home/benutzer/archive/pascal/sammlung/MOUSE.SWG";
    // The path breaks after a separator, never inside a name; the text at blanks.
    EXPECT_EQ(joined(fit(path + "\nenth\x84lt keine Eintr\x84ge.", 37, 4)),
              "/home/benutzer/archive/pascal/|sammlung/MOUSE.SWG|enth\x84lt keine Eintr\x84ge.");
    EXPECT_EQ(joined(fit("Die Festplatte ist bald voll!\nBeenden Sie das Programm, ansonsten ist "
                         "Datenverlust unvermeidlich!",
                         37,
                         4)),
              "Die Festplatte ist bald voll!|Beenden Sie das Programm, ansonsten|ist Datenverlust unvermeidlich!");
    // Too long for four rows: the path gives up its middle, the sentence stays whole.
    const auto lines = fit(path + "\nist unvollst\x84ndig: die Archivbeschreibung am Dateiende fehlt.", 37, 4);
    ASSERT_EQ(lines.size(), 4u) << joined(lines);
    for (const auto& l : lines) EXPECT_LE(l.size(), 37u) << l.bytes();
    EXPECT_EQ(lines[0].bytes(), "/home/benut...scal/sammlung/MOUSE.SWG");
    EXPECT_EQ(lines[3].bytes(), "fehlt.");
}

TEST(MessageBoxText, AnOverLongPathGivesUpItsMiddleAndKeepsItsColon) {
    const std::string path =
        "/tmp/a-very-long-directory-name/another-long-directory-name/"
        "third-level-of-directories/and-the-fourth-one/MOUSE.SWG";
    const auto lines = fit("Fehler bei " + path + ":\nKeine Berechtigung", 37, 4);
    const std::string all = joined(lines);
    ASSERT_LE(lines.size(), 4u) << all;
    EXPECT_NE(all.find("..."), std::string::npos) << all;
    EXPECT_NE(all.find("MOUSE.SWG:"), std::string::npos) << all;  // the colon stays with its words
    // Eleven characters include the blank after "bei", so the words before the path must survive
    // the shortening complete.
    EXPECT_EQ(lines.front().bytes().substr(0, 11), "Fehler bei ");
    EXPECT_EQ(lines.back().bytes(), "Keine Berechtigung");
}

TEST(MessageBoxText, ShownWholeInTheBox) {
    HeadlessSession ui;
    auto& app = ui.own<TestApp>(ui.backend());
    ui.start([&] {
        messageBox(app,
                   "/home/benutzer/archive/pascal/sammlung/MOUSE.SWG\nist unvollst\x84ndig: die "
                   "Archivbeschreibung am Dateiende fehlt.",
                   mfError | mfOKButton);
    });
    // This part is found whether the path was broken after "pascal/" or shortened in its middle,
    // since both keep the end of the path together.
    EXPECT_TRUE(ui.contains("sammlung/MOUSE.SWG"));
    EXPECT_TRUE(ui.contains("Archivbeschreibung am Dateiende"));
    EXPECT_TRUE(ui.contains("fehlt."));
    ui.press("Enter");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
