// F2 and Shift+F2 in the whole program, driven through the headless session.
#include <filesystem>

#include "../shell/shell_test_support.h"
#include "editor/ui/file_source_editor.h"
#include "output/comment_header.h"
#include "platform/captured_child.h"
#include "shell/entry_list_window.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// place counts from 0, while the numbers on the screen count from 1: place 0 is "Eintrag Nummer
// 1". The index is not checked, so the archive must have that many entries.
bool hasEntryFlag(ProgramFixture& f, std::size_t place, std::uint8_t flag) {
    return (f.app->archive().entryIndex[place].header.flags() & flag) != 0;
}

std::string headerOf(ProgramFixture& f, const char* number, const char* subject, const char* author) {
    // The expected header comes from commentHeader itself, so the tests below pin down which
    // values go into it and that it precedes the entry's text, not its wording. The archive is
    // named with its full path.
    return commentHeader(
        {Cp437Text(std::string(number)), Cp437Text(f.dir.file("TEST.SWG")), Cp437View(subject), Cp437View(author)});
}

TEST(Extraction, ProposesTheDefaultNameAndTheNextNumberAfterSaving) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"begin end.\r\n", "unit Maus;\r\n"});
    f.startWithFirstArchive();
    f.ui.press("F2");
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 1 speichern unter"));
    EXPECT_TRUE(f.ui.contains("SWAG0000"));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("SWAG0000.pas")), headerOf(f, "1", "Eintrag 1", "Autor 1") + "begin end.\r\n");
    EXPECT_TRUE(hasEntryFlag(f, 0, efExtracted));
    EXPECT_TRUE(f.app->archive().archiveChanged) << "the flag is a storable mark";
    EXPECT_THAT(f.ui.line(3), HasSubstr("X")) << "the list shows the flag";
    EXPECT_TRUE(f.app->viewerEditor().fileName.empty());

    // The focus is still on entry 1, which declares no name. SWAG0000.pas now exists, so the
    // counter moves on, and Esc does not take that back.
    f.ui.press("F2");
    EXPECT_TRUE(f.ui.contains("SWAG0001"));
    f.ui.press("Esc");
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("SWAG0001.pas")));

    // The second entry names itself; the counter stays where the cancel left it.
    f.ui.press("Down F2");
    EXPECT_TRUE(f.ui.contains("Eintrag Nummer 2 speichern unter"));
    EXPECT_TRUE(f.ui.contains("Maus"));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("Maus.pas")), headerOf(f, "2", "Eintrag 2", "Autor 2") + "unit Maus;\r\n");
    EXPECT_EQ(f.app->settings().NextExpandName, "SWAG0001");
}

TEST(Extraction, AnExistingFileIsOverwrittenOnlyAfterYesAndKeptAsBak) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program Alt;\r\n"});
    writeFileBytes(f.dir.file("Alt.pas"), "vorher");
    f.startWithFirstArchive();
    f.ui.press("F2 Enter");
    ASSERT_TRUE(f.ui.contains("existiert bereits!"));
    f.ui.press("N");
    // Answering no leaves everything as it was: the file, the entry's flag and the archive's
    // changed state. The second round therefore starts from the same situation.
    EXPECT_EQ(readFileBytes(f.dir.file("Alt.pas")), "vorher");
    EXPECT_FALSE(hasEntryFlag(f, 0, efExtracted));
    EXPECT_FALSE(f.app->archive().archiveChanged);

    f.ui.press("F2 Enter");
    ASSERT_TRUE(f.ui.contains("existiert bereits!"));
    f.ui.press("J");
    EXPECT_THAT(readFileBytes(f.dir.file("Alt.pas")), HasSubstr("program Alt;"));
    EXPECT_EQ(readFileBytes(f.dir.file("Alt.BAK")), "vorher");
    EXPECT_TRUE(hasEntryFlag(f, 0, efExtracted));
}

TEST(Extraction, MarkedEntriesGoOneByOneACancelSkipsOnlyThatOne) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"unit Eins;\r\n", "unit Zwei;\r\n", "unit Drei;\r\n", "unit Vier;\r\n"});
    f.startWithFirstArchive();
    // Space marks without moving the focus, so each step needs its own Down; the double Down
    // passes over entry 3.
    f.ui.press("Space Down Space Down Down Space");  // marks 1, 2 and 4
    f.ui.press("Up Up");                             // the focus on 2
    ASSERT_EQ(f.app->entryList()->selectedPlace(), 1);
    // Clears what has been recorded so far, so that the last check of this test speaks only about
    // the extraction.
    f.app->archive().forgetChanges();
    f.ui.press("Shift+F2");
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 1 speichern unter"));
    f.ui.press("Enter");
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 2 speichern unter"));
    f.ui.press("Esc");
    // Entry 3 is not marked and is passed over without a question. Esc dropped entry 2 alone; the
    // round goes on with 4.
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 4 speichern unter"));
    f.ui.press("Enter");
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("Eins.pas")));
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("Zwei.pas")));
    EXPECT_EQ(readFileBytes(f.dir.file("Vier.pas")), headerOf(f, "4", "Eintrag 4", "Autor 4") + "unit Vier;\r\n");
    EXPECT_TRUE(hasEntryFlag(f, 0, efExtracted));
    EXPECT_FALSE(hasEntryFlag(f, 1, efExtracted));
    EXPECT_FALSE(hasEntryFlag(f, 2, efExtracted));
    EXPECT_TRUE(hasEntryFlag(f, 3, efExtracted));
    // currentNumber counts from 1, so 2 is the same entry as selectedPlace 1 before the round. The
    // viewer has to show its text again too, although entry 4 was handled last.
    EXPECT_EQ(f.app->archive().currentNumber, 2) << "back at the entry focused before";
    EXPECT_EQ(f.app->viewerEditor().text(), "unit Zwei;\r\n");
    // Shift+F2 sets the flag on entries 1 and 4 yet leaves the archive unchanged, whereas F2 on a
    // single entry, in the first test, leaves archiveChanged true.
    EXPECT_FALSE(f.app->archive().archiveChanged);
}

TEST(Extraction, AnUmlautInTheDeclaredNameGivesTheSameUtf8FileNameAsSwgExtract) {
    ProgramFixture f;
    // Code page 437 in the entry: 0x9A is "\xC3\x9C".
    const std::string text =
        "Unit \x9A"
        "berall;\r\ninterface\r\nimplementation\r\nend.\r\n";
    f.makeArchive("TEST.SWG", {text});
    f.startWithFirstArchive();
    f.ui.press("F2");
    ASSERT_TRUE(f.ui.contains("Eintrag Nummer 1 speichern unter"));
    EXPECT_TRUE(
        f.ui.contains("\xC3\x9C"
                      "berall"))
        << f.screen();
    f.ui.press("Enter");
    const std::string extracted = f.dir.file(
        "\xC3\x9C"
        "berall.pas");
    ASSERT_TRUE(std::filesystem::exists(extracted)) << f.screen();
    // Only the file name is converted to UTF-8; the content keeps its code page 437 bytes.
    EXPECT_EQ(readFileBytes(extracted), headerOf(f, "1", "Eintrag 1", "Autor 1") + text);
    EXPECT_TRUE(hasEntryFlag(f, 0, efExtracted));
    // Searching for the bare byte is enough, because the UTF-8 form of this letter, C3 9C, does
    // not contain 9A.
    for (const auto& file : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_EQ(file.path().string().find('\x9A'), std::string::npos) << "a raw code page 437 byte in a name";

    // A directory of its own keeps the file written by swg apart from the one F2 wrote under the
    // same name.
    testing::TempDir other;
    const CapturedRun swg = runCaptured({std::string(SNIBOX_BINARY_DIR) + "/swg",
                                         "extract",
                                         f.dir.file("TEST.SWG"),
                                         "1",
                                         "--dir",
                                         other.path().string()},
                                        "",
                                        true,
                                        60000);
    ASSERT_TRUE(swg.succeeded()) << swg.output;
    // The header is part of this comparison. It contains the archive's path and the entry number,
    // so both ways must be given the same archive and entry for the bytes to agree.
    EXPECT_EQ(readFileBytes(other.file("\xC3\x9C"
                                       "berall.pas")),
              readFileBytes(extracted));
}

}  // namespace
}  // namespace snibox
