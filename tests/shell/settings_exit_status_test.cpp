// Settings that cannot be written at the end are lost work: the program says so and the
// run ends with status 1, after Alt+X as after an end from outside.
#include <sys/stat.h>

#include <filesystem>

#include "shell/shell_test_support.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

const std::string kOldSettings = "[Allgemein]\r\nMinKBDiskFree=500\r\n";

TEST(SettingsExitStatus, WrittenSettingsEndWithStatusZero) {
    ProgramFixture f;
    f.start();
    f.ui.press("Esc Alt+X");
    ASSERT_TRUE(f.ui.finished());
    EXPECT_EQ(f.app->exitStatus(), 0);
    EXPECT_THAT(readFileBytes(f.dir.file("snibox.ini")), HasSubstr("[Allgemein]"));
}

TEST(SettingsExitStatus, AReadOnlyDirectoryShowsTheErrorAndEndsWithStatusOne) {
    // Permission bits do not stop root: the whole road runs as an ordinary user.
    const std::string answer = testing::runUnprivileged([] {
        ProgramFixture f;
        writeFileBytes(f.dir.file("snibox.ini"), kOldSettings);
        f.start();
        f.ui.press("Esc");
        ::chmod(f.dir.path().c_str(), 0555);
        f.ui.press("Alt+X");
        const std::string shown = f.screen();
        f.ui.press("Enter");
        ::chmod(f.dir.path().c_str(), 0755);
        // The box breaks its line after "der".
        const bool message = shown.find("Fehler beim Schreiben der") != std::string::npos &&
                             shown.find("Initialisierungsdatei") != std::string::npos;
        std::string seen = message ? "message" : "no message";
        seen += shown.find(f.dir.file("~~~~~~~.ini")) != std::string::npos ? ", file named" : ", no file named";
        seen += f.ui.finished() ? ", ended" : ", running";
        seen += ", status " + std::to_string(f.app->exitStatus());
        seen += readFileBytes(f.dir.file("snibox.ini")) == kOldSettings ? ", old file kept" : ", old file changed";
        return seen;
    });
    EXPECT_EQ(answer, "message, file named, ended, status 1, old file kept");
}

TEST(SettingsExitStatus, AnEndFromOutsideThatCannotWriteTheSettingsSaysSoOnStandardError) {
    ProgramFixture f;
    writeFileBytes(f.dir.file("snibox.ini"), kOldSettings);
    // A directory holds the name of the temporary file.
    std::filesystem::create_directory(f.dir.file("~~~~~~~.ini"));
    f.startCatchingTheEnd();
    f.ui.press("Esc");
    f.endFromOutside();
    ASSERT_TRUE(f.ui.finished());
    ASSERT_EQ(f.ended.notes.size(), 1u);
    EXPECT_THAT(f.ended.notes[0], HasSubstr("Fehler beim Schreiben der Initialisierungsdatei"));
    EXPECT_THAT(f.ended.notes[0], HasSubstr(f.dir.file("~~~~~~~.ini")));
    EXPECT_NE(f.ended.exitCode(), 0);
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini")), kOldSettings);
}

}  // namespace
}  // namespace snibox
