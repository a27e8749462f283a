// The keypad's grey + - * / arrive as ESC O k/m/j/o in application keypad mode and as the
// plain characters while NumLock is on (xterm with its numLock mode). Where the plain
// characters are no text, in the entry list and the read-only viewer, both act as the
// grey keys; in the editor and in input lines the plain characters stay text.
#include "shell/shell_test_support.h"

#include "shell/entry_list_window.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;

struct KeypadWay {
    const char* what;
    void (*press)(ProgramFixture&, char grey);
};

void pressGreyKey(ProgramFixture& f, char grey) { f.ui.press(std::string("Grey") + grey); }
void typeCharacter(ProgramFixture& f, char grey) { f.ui.type(std::string(1, grey)); }

const KeypadWay kWays[] = {{"application keypad", pressGreyKey}, {"NumLock on", typeCharacter}};

TEST(KeypadCharacters, MoveBetweenEntriesInTheListAndTheViewerEitherWay) {
    for (const KeypadWay& way : kWays) {
        SCOPED_TRACE(way.what);
        ProgramFixture f;
        f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n", "program C;\r\n", "program D;\r\n"});
        f.startWithFirstArchive();
        f.ui.press("Space Down Down Space Home");  // entries 1 and 3 marked
        way.press(f, '+');
        EXPECT_EQ(f.app->entryList()->selectedPlace(), 1);
        way.press(f, '/');
        EXPECT_EQ(f.app->entryList()->selectedPlace(), 2);
        way.press(f, '*');
        EXPECT_EQ(f.app->entryList()->selectedPlace(), 0);

        f.ui.press("Enter");
        way.press(f, '+');
        EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  2"));
        EXPECT_THAT(f.screen(), HasSubstr("program B;"));
        way.press(f, '+');
        way.press(f, '-');
        EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  2"));
        EXPECT_EQ(f.ui.bells(), 0);
    }
}

TEST(KeypadCharacters, StayTextInTheEditorAndInInputLines) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.startWithFirstArchive();
    f.ui.press("Enter F3");
    f.ui.type("+-*/");
    EXPECT_THAT(f.screen(), HasSubstr("+-*/program A;"));
    f.ui.press("Alt+F3");
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  1"));
    // The find dialog over the viewer: its input line takes the characters.
    f.ui.press("Ctrl+Q F");
    f.ui.type("a+b-c");
    EXPECT_THAT(f.screen(), HasSubstr("a+b-c"));
    f.ui.press("Esc");
    EXPECT_THAT(f.ui.line(2), HasSubstr("Eintrag:  1"));
}

}  // namespace
}  // namespace snibox
