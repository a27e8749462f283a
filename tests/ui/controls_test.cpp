// Check boxes, radio buttons, input lines, list boxes, scroll bars and history lists in a
// dialog, by keyboard and mouse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codepage437.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/radio_buttons.h"
#include "ui/scroll_bar.h"
#include "ui/sorted_list_box.h"
#include "ui_test_app.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;
using namespace snibox::ui::testing;
using ::testing::HasSubstr;

namespace {

// The members are built in this order, and it matters: the session has to exist before it can own
// the application and the dialog. Tests add their controls first and then call start().
struct ControlsTest : ::testing::Test {
    HeadlessSession ui;
    TestApp& app = ui.own<TestApp>(ui.backend());
    RecordingDialog& dialog = ui.own<RecordingDialog>(Rect(0, 0, 70, 22), "Steuerelemente"_cp437);
    ModalRun run;
    void start() { run.start(ui, app, dialog); }
};

// Bit i of the value is item i, and an item's help context is the base plus 2 * i, plus 1 when it
// is checked. So item 1 gives 0x1122 when clear and 0x1123 after Space. The value goes from 001 to
// 011 by Space, to 111 by Alt+B, and to 110 by the click on row 2, which is item 0.
TEST_F(ControlsTest, CheckBoxesToggleByKeyLetterAndClickAndReportPerItemContexts) {
    auto* boxes = dialog.add<CheckBoxes>(
        Rect(3, 2, 40, 5), std::vector<Cp437Text>{"~m~erken"_cp437, "~I~NI-Datei"_cp437, "~B~estimmte"_cp437});
    boxes->setHelpCtx(0x1120);
    boxes->setValue(0b001);
    start();
    EXPECT_THAT(ui.line(2), HasSubstr("[X] merken"));
    EXPECT_THAT(ui.line(3), HasSubstr("[ ] INI-Datei"));
    EXPECT_EQ(app.focusedHelpCtx(), 0x1121);  // item 0, checked
    ui.press("Down");
    EXPECT_EQ(app.focusedHelpCtx(), 0x1122);  // item 1, clear
    ui.press("Space");
    EXPECT_EQ(boxes->value(), 0b011u);
    EXPECT_EQ(app.focusedHelpCtx(), 0x1123);
    ui.press("Alt+B");
    EXPECT_EQ(boxes->value(), 0b111u);
    ui.click(5, 2);
    EXPECT_EQ(boxes->value(), 0b110u);
    EXPECT_THAT(ui.line(2), HasSubstr("[ ] merken"));
}

// A radio group's value is the index of the chosen item, and its help context is the base plus
// that index. The mask has one bit per item: 011 disables item 2, so Down from item 1 goes round
// to item 0, and neither the letter nor a click can choose item 2.
TEST_F(ControlsTest, DisabledItemsAreSkippedAndKeepTheirValue) {
    auto* radio = dialog.add<RadioButtons>(
        Rect(3, 2, 30, 5), std::vector<Cp437Text>{"~N~eu"_cp437, "Er~w~eiternd"_cp437, "~E~inengend"_cp437});
    radio->setHelpCtx(0x1030);
    start();
    EXPECT_THAT(ui.line(2), HasSubstr("(\u2022) Neu"));
    ui.press("Down");
    EXPECT_EQ(radio->value(), 1u);  // moving chooses
    EXPECT_EQ(app.focusedHelpCtx(), 0x1031);
    radio->setEnableMask(0b011);
    ui.press("Down");
    EXPECT_EQ(radio->value(), 0u);  // wraps over the disabled item
    ui.press("Alt+E");
    EXPECT_EQ(radio->value(), 0u);
    ui.click(5, 4);
    EXPECT_EQ(radio->value(), 0u);
    // Only the user's choice is barred: the program can set a disabled item, and narrowing the
    // mask afterwards does not change the value either.
    radio->setValue(2);
    radio->setEnableMask(0b001);
    EXPECT_EQ(radio->value(), 2u);
}

// Of the ten cells the outer two are kept for the arrows that show hidden text, which leaves eight
// for characters.
TEST_F(ControlsTest, InputLineEditsScrollsAndKeepsItsCapacity) {
    auto* line = dialog.add<InputLine>(Rect(3, 2, 13, 3), 20);  // 8 visible characters
    start();
    ui.type("abcdefghijkl");
    EXPECT_EQ(line->text(), "abcdefghijkl"_cp437);
    EXPECT_EQ(ui.text(3, 2, 1), "\u25C4");  // more text to the left
    ui.press("Home");
    EXPECT_EQ(ui.text(4, 2, 8), "abcdefgh");
    EXPECT_EQ(ui.text(12, 2, 1), "\u25BA");
    EXPECT_EQ(ui.cursor(), (Point{4, 2}));
    ui.press("Shift+Right Shift+Right");
    ui.type("X");  // replaces the selection
    EXPECT_EQ(line->text(), "Xcdefghijkl"_cp437);
    // Ins switches to overwriting, shown by the block cursor: "YZ" replaces "cd" and does not push
    // it along.
    ui.press("Ins");
    EXPECT_TRUE(ui.cursorBlock());
    ui.type("YZ");
    EXPECT_EQ(line->text(), "XYZefghijkl"_cp437);
    // Back to inserting; Backspace then takes the Z before the cursor and Del the e after it.
    ui.press("Ins Backspace Del");
    EXPECT_EQ(line->text(), "XYfghijkl"_cp437);
    ui.type("1234567890123");
    // Nine characters plus thirteen typed would be 22; the line stops taking them at its capacity
    // of 20.
    EXPECT_EQ(line->text().size(), 20u);
    ui.press("Ctrl+Y");
    EXPECT_EQ(line->text(), ""_cp437);
    ui.paste("erste Zeile\nzweite");
    // A single line takes pasted text only up to the first line break.
    EXPECT_EQ(line->text(), "erste Zeile"_cp437);
}

TEST_F(ControlsTest, AFullShortLineDoesNotScrollBeforeItMust) {
    // Three characters in a line of five cells: the cursor after them stands in the last
    // cell, and nothing scrolls out to the left.
    auto* line = dialog.add<InputLine>(Rect(3, 2, 8, 3), 3);
    start();
    ui.type("156");
    EXPECT_EQ(line->text(), "156"_cp437);
    EXPECT_EQ(ui.text(3, 2, 5), " 156 ");
    EXPECT_EQ(ui.cursor(), (Point{7, 2}));
}

TEST_F(ControlsTest, ListBoxMovesByKeysMouseAndWheelAndReportsDoubleClicks) {
    auto* bar = dialog.add<ScrollBar>(Rect(33, 2, 34, 7));
    auto* list = dialog.add<ListBox>(Rect(3, 2, 33, 7), 1, bar);
    std::vector<Cp437Text> items;
    for (int i = 0; i < 30; ++i) items.emplace_back("Eintrag " + std::to_string(i));
    list->newList(items);
    start();
    ui.press("Down Down");
    EXPECT_EQ(list->focused(), 2);
    ui.press("PgDn");
    EXPECT_EQ(list->focused(), 7);
    EXPECT_THAT(ui.line(6), HasSubstr("Eintrag 7"));
    ui.press("End");
    EXPECT_EQ(list->focused(), 29);
    EXPECT_EQ(bar->value(), 29);
    ui.press("Home");
    EXPECT_EQ(list->focused(), 0);
    ui.click(10, 4);
    EXPECT_EQ(list->focused(), 2);
    ui.wheel(10, 4, 2);
    EXPECT_EQ(list->focused(), 8);
    ui.click(33, 6);  // the scroll bar's down arrow
    EXPECT_EQ(list->focused(), 9);
    ui.doubleClick(10, 2);
    EXPECT_EQ(list->focused(), list->topItem());
    // The selection went out as a broadcast; Space does the same.
    int selected = -1;
    // A view without any area that only listens: it adds broadcasts to its event mask and keeps
    // the item index the message carries.
    struct Watcher : View {
        int& seen;
        Watcher(int& s) : View(Rect(0, 0, 0, 0)), seen(s) { eventMask_ |= evBroadcast; }
        void handleEvent(Event& e) override {
            if (e.isBroadcast(cmListItemSelected)) seen = static_cast<int>(e.message.infoValue);
        }
    };
    dialog.add<Watcher>(selected);
    ui.press("Down Space");
    EXPECT_EQ(selected, list->focused());
    // Reset, so that the double click must send its own broadcast and the value left by Space
    // cannot pass for it.
    selected = -1;
    ui.doubleClick(10, 3);
    EXPECT_EQ(selected, list->focused());
}

// Sorting and searching both ignore case, which puts "Grundlagen" between "grafik" and
// "werkzeuge". Each letter narrows the search: "gr" stops at the first match, "gru" moves on. A
// letter that fits nothing is not added to the search text and rings the bell.
TEST_F(ControlsTest, SortedListBoxSearchesAsTheUserTypes) {
    auto* list = dialog.add<SortedListBox>(Rect(3, 2, 33, 10), 1, nullptr);
    list->newList(
        {"werkzeuge.swg"_cp437, "Grundlagen.swg"_cp437, "grafik.swg"_cp437, "ZEIT.SWG"_cp437, "dateien.swg"_cp437});
    start();
    EXPECT_THAT(ui.line(2), HasSubstr("dateien.swg"));
    EXPECT_THAT(ui.line(3), HasSubstr("grafik.swg"));
    ui.type("gr");
    EXPECT_EQ(list->focusedText(), "grafik.swg"_cp437);
    ui.type("u");
    EXPECT_EQ(list->focusedText(), "Grundlagen.swg"_cp437);
    ui.type("q");  // no item begins with "gruq"
    EXPECT_EQ(list->searchText(), "gru"_cp437);
    EXPECT_EQ(ui.bells(), 1);
    // The search text has to be emptied first, or the Z would be tried as "gruZ".
    ui.press("Backspace Backspace Backspace");
    EXPECT_EQ(list->searchText(), ""_cp437);
    ui.type("Z");
    EXPECT_EQ(list->focusedText(), "ZEIT.SWG"_cp437);
}

// "§" is code page 437's 0x15 like Ctrl+U, "♥" 0x03 like Ctrl+C: typed, they are text.
TEST_F(ControlsTest, InputLineAndListSearchTakeEveryTypedGlyphBelowBlank) {
    // The capacity of 60 leaves room for all 31 glyphs, so a missing one cannot be put down to a
    // full line.
    auto* line = dialog.add<InputLine>(Rect(3, 2, 60, 3), 60);
    start();
    Cp437Text expected;
    for (int b = 0x01; b < 0x20; ++b) {
        SCOPED_TRACE(b);
        std::string utf8;
        snibox::appendUtf8(utf8, snibox::cp437ToUnicode(static_cast<std::uint8_t>(b)));
        ui.type(utf8);
        // Each glyph is typed as UTF-8 and must arrive as the single code page byte it came from.
        expected += static_cast<char>(b);
        EXPECT_EQ(line->text(), expected);
    }
    ui.press("Ctrl+U Ctrl+C");  // control keys type nothing
    EXPECT_EQ(line->text(), expected);
    ui.press("Ctrl+Y");
    EXPECT_EQ(line->text(), ""_cp437);
}

TEST_F(ControlsTest, SortedListBoxSearchesForTypedGlyphs) {
    auto* list = dialog.add<SortedListBox>(Rect(3, 2, 33, 10), 1, nullptr);
    // The literals are split after the escape because the digits 2 and 1 would otherwise be read
    // as part of the hex number.
    list->newList({"a.swg"_cp437,
                   "\x15"
                   "2.swg"_cp437,
                   "\x03"
                   "1.swg"_cp437});
    start();
    ui.type("§");
    EXPECT_EQ(list->focusedText(),
              "\x15"
              "2.swg"_cp437);
    EXPECT_EQ(list->searchText(), "\x15"_cp437);
    // Without this the next glyph would be added to the first and match nothing.
    ui.press("Backspace");
    ui.type("♥");
    EXPECT_EQ(list->focusedText(),
              "\x03"
              "1.swg"_cp437);
    EXPECT_EQ(ui.bells(), 0);
}

TEST_F(ControlsTest, HistoryOffersEarlierTextsOfItsId) {
    HistoryStore store;
    store.add(7, "C:/ALT"_cp437);
    auto* line = dialog.add<InputLine>(Rect(3, 2, 30, 3), 68);
    dialog.add<History>(Rect(30, 2, 33, 3), line, store, 7);
    auto* other = dialog.add<InputLine>(Rect(3, 4, 30, 5), 68);
    start();
    ui.type("/home/neu");
    ui.press("Tab");  // leaving the line records its text
    EXPECT_EQ(store.items(7), (std::vector<Cp437Text>{"/home/neu"_cp437, "C:/ALT"_cp437}));
    EXPECT_TRUE(other->focused());
    ui.click(31, 2);
    EXPECT_THAT(ui.line(4), HasSubstr("/home/neu"));
    EXPECT_THAT(ui.line(5), HasSubstr("C:/ALT"));
    ui.press("Down Enter");
    EXPECT_EQ(line->text(), "C:/ALT"_cp437);
    EXPECT_TRUE(line->focused());
    // Esc must give up the list only: the text stays as it was and the dialog goes on.
    ui.press("Down Esc");
    EXPECT_EQ(line->text(), "C:/ALT"_cp437);
    EXPECT_FALSE(ui.finished());
}

// After t0 to t29, adding t25 again moves it to the front and puts t29 second, with no second
// copy. The empty text is not stored, and another id's list stays empty.
TEST(HistoryStore, MostRecentFirstWithoutDuplicatesAndLimited) {
    HistoryStore store;
    for (int i = 0; i < 30; ++i) store.add(1, Cp437Text("t" + std::to_string(i)));
    store.add(1, "t25"_cp437);
    store.add(1, ""_cp437);
    EXPECT_EQ(store.items(1).size(), HistoryStore::kCapacity);
    EXPECT_EQ(store.items(1).front(), "t25"_cp437);
    EXPECT_EQ(store.items(1)[1], "t29"_cp437);
    EXPECT_TRUE(store.items(2).empty());
}

}  // namespace
