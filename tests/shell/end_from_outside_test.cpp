// The end from outside (SIGTERM, hang-up) while a modal view is open: the view ends as if
// cancelled, then the end-of-run saving runs with no command left on the stack, the
// archive is saved whole and the program ends.
#include "archive/archive_reader.h"
#include "platform/file_helpers.h"
#include "shell/shell_test_support.h"

namespace snibox {
namespace {

using testing::ProgramFixture;

// Every entry's text of an archive file, opened afresh.
std::vector<std::string> textsOf(const std::string& path) {
    EntryBuffers buffers;
    ArchiveEvents quiet;
    ArchiveState state(buffers, quiet);
    state.setArchivePath(path);
    std::vector<std::string> texts;
    if (!openArchive(state, 0).ok()) return {"<not opened>"};
    for (const EntryRecord& record : state.entryIndex) {
        EXPECT_TRUE(goToEntry(state, record.number).messages.empty());
        texts.emplace_back(reinterpret_cast<const char*>(buffers.text.data()), state.textLength);
    }
    discardArchive(state);
    return texts;
}

TEST(EndFromOutside, EndsEveryKindOfModalViewAndSavesTheArchiveWhole) {
    const struct {
        const char* view;
        const char* keys;  // after entry 1 got an "x" in the viewer's editor mode
        const char* shown;
    } cases[] = {
        {"file dialog", "Alt+F3 Esc Esc", "Laden einer SWAG-Datei"},
        {"message box", "Alt+F3 F11", "speichern?"},
        {"options dialog", "Alt+F3 Alt+O A", " Programm-Einstellungen "},
        {"a menu's own loop", "Alt+F3 Alt+O", "Allgemeines"},
        {"editor find, the text still being edited", "Ctrl+Q F", " Text suchen "},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
        f.startCatchingTheEnd();
        f.ui.press("Enter Enter F3");
        f.ui.type("x");
        f.ui.press(c.keys);
        ASSERT_TRUE(f.ui.contains(c.shown)) << c.view;

        f.endFromOutside();
        ASSERT_TRUE(f.ui.finished()) << c.view;
        EXPECT_TRUE(f.endedFromOutside) << c.view;
        EXPECT_TRUE(f.ended.notes.empty()) << c.view;
        EXPECT_EQ(textsOf(f.dir.file("TEST.SWG")), (std::vector<std::string>{"xprogram A;\r\n", "program B;\r\n"}))
            << c.view;
        EXPECT_TRUE(fileExists(f.dir.file("TEST.bak"))) << c.view;
        EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName))) << c.view;
    }
}

// The scan of all archives reads no events of its own: the request to end is seen
// before the next archive, the scan stops, nothing is kept of its result, and the end
// saves the archive as the other modal views' ends do.
TEST(EndFromOutside, StopsTheSearchOfAllArchivesBeforeItsResult) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.makeArchive("ZUSATZ.SWG", {"program C;\r\n"});  // after TEST.SWG in the load dialog
    f.startCatchingTheEnd();
    f.ui.press("Enter Enter F3");
    f.ui.type("x");
    f.ui.press("Alt+F3 F7");
    f.ui.type("program");
    f.ui.press("Alt+D");
    ASSERT_TRUE(f.ui.contains("Archiveinträge suchen"));

    // OK and the end arrive together: the dialog takes the key, the scan the end.
    ui::InputEvent ok;
    ok.kind = ui::InputEvent::Kind::Key;
    ok.key.code = kb::kEnter;
    ui::InputEvent terminate;
    terminate.kind = ui::InputEvent::Kind::Terminate;
    f.ui.backend().push({ok, terminate});
    f.ui.refresh();
    ASSERT_TRUE(f.ui.finished());
    EXPECT_TRUE(f.endedFromOutside);
    EXPECT_FALSE(fileExists(f.dir.file("~.SWG")));
    EXPECT_EQ(textsOf(f.dir.file("TEST.SWG")), (std::vector<std::string>{"xprogram A;\r\n", "program B;\r\n"}));
    EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName)));
}

}  // namespace
}  // namespace snibox
