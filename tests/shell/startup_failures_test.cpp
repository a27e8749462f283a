// Start-up when things are not as they should be: a faulty INI file, a remembered archive
// that is gone or of the old format, an archive directory that does not exist. (A save
// that fails at the end: save_failures_test.cpp.)
#include "shell/shell_test_support.h"

#include <sys/stat.h>

#include "platform/file_helpers.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

TEST(StartUp, FaultyIniLineIsReportedAndTheProgramGoesOn) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"eins"});
    writeFileBytes(f.dir.file("snibox.ini"),
                   "[Allgemein]\r\nEinstellungenMerken=5\r\nKein Gleichheitszeichen hier\r\n");
    f.start();
    // The box wraps its lines at its width.
    EXPECT_THAT(f.screen(), HasSubstr("Fehler in der Initialisierungsdatei"));
    EXPECT_THAT(f.screen(), HasSubstr("Zeile 3:"));
    EXPECT_THAT(f.screen(), HasSubstr("\"Kein Gleichheitszeichen hier...\""));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), HasSubstr("Laden einer SWAG-Datei"));
    f.ui.press("Esc Alt+X");
    EXPECT_TRUE(f.ui.finished());
}

TEST(StartUp, RememberedArchiveGoneOrOldOpensTheLoadDialog) {
    for (const bool oldFormat : {false, true}) {
        ProgramFixture f;
        f.makeArchive("TEST.SWG", {"eins"});
        if (oldFormat) {
            std::string bytes = readFileBytes(f.dir.file("TEST.SWG"));
            bytes[0] = 20;
            writeFileBytes(f.dir.file("ALT.SWG"), bytes);
        }
        writeFileBytes(f.dir.file("snibox.ini"),
                       "[zuletzt]\r\nArchiv=" + f.dir.file(oldFormat ? "ALT.SWG" : "WEG.SWG") + "\r\nEintrag=0\r\n");
        f.start();
        if (oldFormat) {
            EXPECT_THAT(f.screen(), HasSubstr("Das ist eine Datei im alten Format!"));
            f.ui.press("Enter");
        }
        EXPECT_THAT(f.screen(), HasSubstr("Laden einer SWAG-Datei")) << oldFormat;
        f.ui.press("Esc Alt+X");
        EXPECT_TRUE(f.ui.finished());
    }
}

TEST(StartUp, MissingArchiveDirectoryFallsBackToTheCurrentOne) {
    ProgramFixture f;
    f.makeArchive("HIER.SWG", {"eins"});
    writeFileBytes(f.dir.file("snibox.ini"), "[Verzeichnisse]\r\nSwagDir=/gibt/es/nicht\r\n");
    f.start();
    EXPECT_THAT(f.screen(), HasSubstr("HIER.SWG"));
    f.ui.press("Esc Alt+X");
    EXPECT_THAT(readFileBytes(f.dir.file("snibox.ini")), HasSubstr("SwagDir=" + f.dir.path().string()));
}

}  // namespace
}  // namespace snibox
