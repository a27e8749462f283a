// Commands that work on the viewer's text get the current entry's text, also on the road
// where the remembered archive opens with the list in front and the viewer was never
// shown: extracting, extracting the marked entries, compiling, adding a word to the keys,
// editing the header, copying to a clipboard.
#include <sys/stat.h>

#include <filesystem>

#include "shell/shell_test_support.h"

#include "editor/ui/editor_window.h"
#include "editor/ui/file_source_editor.h"
#include "program/command_ids.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"

namespace snibox {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// The remembered archive at the remembered place: opened at start, list in front.
void startOnRememberedEntry(ProgramFixture& f, const std::string& archive, int place) {
    writeFileBytes(f.dir.file("snibox.ini"),
                   "[zuletzt]\r\nArchiv=" + archive + "\r\nEintrag=" + std::to_string(place) + "\r\n");
    f.start();
    ASSERT_TRUE(f.ui.contains("Übersicht aller Einträge"));
    ASSERT_FALSE(f.app->viewer().textWindow() && f.app->viewer().textWindow()->visible());
    ASSERT_EQ(f.app->archive().currentNumber, place + 1);
}

// Entry 7 of the real collection's ANSI.SWG, copied into the test's directory.
std::string copyAnsiArchive(ProgramFixture& f) {
    const std::string path = f.dir.file("ANSI.SWG");
    std::filesystem::copy_file(testing::sharedFixture("swag-collection/ANSI.SWG"), path);
    return path;
}

std::string currentText(ProgramFixture& f) {
    const auto& a = f.app->archive();
    return std::string(reinterpret_cast<const char*>(a.text()), a.textLength);
}

TEST(CurrentEntryText, ExtractingFromTheStartUpListWritesTheEntrysText) {
    ProgramFixture f;
    startOnRememberedEntry(f, copyAnsiArchive(f), 6);
    const std::string text = currentText(f);
    ASSERT_THAT(text, HasSubstr("Unit Crtclone;"));
    f.ui.press("F2");
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 7 speichern unter"));
    EXPECT_TRUE(f.ui.contains("Crtclone")) << "the name the text declares";
    f.ui.press("Enter");
    const std::string written = readFileBytes(f.dir.file("Crtclone.pas"));
    EXPECT_THAT(written, HasSubstr("CRT Clone with ANSI"));
    EXPECT_THAT(written, EndsWith(text));
    EXPECT_GT(written.size(), 8000u);
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("SWAG0000.pas")));
}

TEST(CurrentEntryText, ExtractingTheMarkedEntriesFromTheStartUpList) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"unit Eins;\r\n", "unit Zwei;\r\n", "unit Drei;\r\n"});
    startOnRememberedEntry(f, f.dir.file("TEST.SWG"), 1);
    f.ui.press("Space Shift+F2");
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 2 speichern unter"));
    f.ui.press("Enter");
    EXPECT_THAT(readFileBytes(f.dir.file("Zwei.pas")), EndsWith("unit Zwei;\r\n"));
    EXPECT_EQ(f.app->archive().currentNumber, 2);
}

TEST(CurrentEntryText, CompilingFromTheStartUpListCompilesTheEntrysText) {
    ProgramFixture f;
    startOnRememberedEntry(f, copyAnsiArchive(f), 6);
    const std::string compiler = f.dir.file("fpc");
    // The compiler runs on its scratch source in a directory of its own; it keeps a copy.
    writeFileBytes(compiler,
                   "#!/bin/sh\nfor a; do last=$a; done\ncp \"$last\" '" + f.dir.file("seen.pas") + "'\necho fertig\n");
    ::chmod(compiler.c_str(), 0755);
    f.app->settings().Compiler = compiler;
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Übersetzung fehlerfrei"));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("seen.pas")), currentText(f));
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[6], efCompiled));
}

TEST(CurrentEntryText, TheKeysGetTheWordOfTheEntrysText) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"begin end.\r\n", "Mousetrap := 1;\r\n"});
    startOnRememberedEntry(f, f.dir.file("TEST.SWG"), 1);
    // The list in front switches the command off; on, it takes the word at the start of
    // the text it loads.
    f.app->enableCommand(shell::cmExtendSearchKeys);
    f.ui.press("Shift+F7");
    EXPECT_FALSE(f.ui.contains("Sie hatten kein Wort markiert"));
    EXPECT_EQ(f.app->archive().entryIndex[1].header.searchKeys(), "KEY,MOUSETRAP"_cp437);
    EXPECT_EQ(f.app->archive().entryIndex[0].header.searchKeys(), "KEY"_cp437);
    // And in the viewer opened from the list, with the cursor on a later word.
    f.ui.press("Up Enter Ctrl+Right");
    f.ui.press("Shift+F7");
    EXPECT_EQ(f.app->archive().entryIndex[0].header.searchKeys(), "KEY"_cp437);  // "end" is too short
    EXPECT_TRUE(f.ui.contains("Mindestwortlänge"));
}

TEST(CurrentEntryText, TheHeaderDialogAndTheClipboardSeeTheCurrentEntry) {
    ProgramFixture f;
    f.ui.backend().setTerminalClipboard(true);
    startOnRememberedEntry(f, copyAnsiArchive(f), 6);
    f.ui.press("Ctrl+F3");
    ASSERT_TRUE(f.ui.contains("Angaben ändern"));
    EXPECT_TRUE(f.ui.contains("CRT Clone with ANSI"));
    f.ui.press("Esc");
    // The viewer opened from the list: its first two lines to the terminal's clipboard.
    f.ui.press("Enter Shift+Down Shift+Down Ctrl+Alt+Ins");
    EXPECT_EQ(f.ui.backend().terminalClipboard(),
              "{\n Well here it is again, its a little rough and some of the Crt.tpu Functions\n");
}

}  // namespace
}  // namespace snibox
