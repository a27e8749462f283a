// A start with a faulty settings file, in the whole program: the box names the line, the
// settings after it still count, and Alt+X writes every line back and keeps the old
// file as "snibox.ini.bak".
#include "../shell/shell_test_support.h"
#include "platform/file_helpers.h"
#include "settings/settings.h"

using namespace snibox;
using namespace snibox::testing;
using ::testing::HasSubstr;

namespace {

TEST(IniBadStart, AltXLosesNoLineAndKeepsTheOldFile) {
    ProgramFixture f;
    const std::string original = std::string("[Allgemein]\r\nMinKBDiskFree=700\r\nPfad=/a\0b\r\n", 43) +
                                 "[Compiler]\r\nCompiler=/usr/bin/fpc\r\n"
                                 "[Allgemein]\r\nEinstellungenMerken=29\r\n"
                                 "[Fremd]\r\nx=1\r\n";
    writeFileBytes(f.dir.file("snibox.ini"), original);
    writeFileBytes(f.dir.file("ALT.bak"), "an archive's backup");
    f.start();
    // The box wraps its lines at its width.
    EXPECT_TRUE(f.ui.contains("Fehler in der Initialisierungsdatei"));
    EXPECT_TRUE(f.ui.contains("Zeile 3:"));
    f.ui.press("Enter");
    f.ui.press("Esc");  // the load dialog
    EXPECT_EQ(f.app->state().settings.Compiler, "/usr/bin/fpc");
    EXPECT_EQ(f.app->state().settings.EinstellungenMerken, 29u);
    EXPECT_EQ(f.app->archive().minKBDiskFree, 700u);
    f.ui.press("Alt+X");
    ASSERT_TRUE(f.ui.finished());
    EXPECT_EQ(f.app->exitStatus(), 0);

    const std::string written = readFileBytes(f.dir.file("snibox.ini"));
    EXPECT_THAT(written, HasSubstr(std::string("\r\nMinKBDiskFree=700\r\nPfad=/a\0b\r\n", 32)));
    EXPECT_THAT(written, HasSubstr("\r\nEinstellungenMerken=29\r\n"));
    EXPECT_THAT(written, HasSubstr("\r\n[Compiler]\r\nCompiler=/usr/bin/fpc\r\n"));
    EXPECT_THAT(written, HasSubstr("\r\n[Fremd]\r\nx=1\r\n"));
    // Bit 3 (8) deletes the archives' backups at the end, not the old settings file.
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini.bak")), original);
    EXPECT_FALSE(fileExists(f.dir.file("ALT.bak")));
}

TEST(IniBadStart, ACleanFileLeavesNoOldCopy) {
    ProgramFixture f;
    writeFileBytes(f.dir.file("snibox.ini"), "[Compiler]\r\nCompiler=/usr/bin/fpc\r\n");
    f.start();
    f.ui.press("Esc Alt+X");
    ASSERT_TRUE(f.ui.finished());
    EXPECT_THAT(readFileBytes(f.dir.file("snibox.ini")), HasSubstr("Compiler=/usr/bin/fpc\r\n"));
    EXPECT_FALSE(fileExists(f.dir.file("snibox.ini.bak")));
}

}  // namespace
