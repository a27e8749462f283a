/*
 * Checks how settings travel between the INI file, the Settings object and the archive state.
 * Program stands for one program run: its constructor reads the INI data, load() turns them into
 * settings and may reopen the remembered archive, and saveAndWrite() goes the other way and
 * returns the bytes of the file. Loading also repairs missing, too long or stale values and puts
 * the result back into the INI data, so many tests look at both sides.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/open_archive.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::sharedFixture;
using testing::TempDir;
using testing::writeFileBytes;

// A fresh program: a current directory of its own, a program directory, the open
// archive and the INI data.
struct Program {
    // The order of the members matters: places takes the paths of both directories, and archive is
    // built on buffers and events, so these have to be declared first.
    TempDir current{true};
    TempDir programDir;
    ProgramPlaces places{current.path().string(), programDir.path().string() + "/"};
    EntryBuffers buffers;
    ArchiveEvents events;
    ArchiveState archive{buffers, events};
    IniFile ini;
    Settings settings;

    explicit Program(std::string_view iniBytes = {}) {
        // With no bytes no file is created, which is the state of a first start; readIni counts
        // that as ok too.
        if (!iniBytes.empty()) writeFileBytes(current.file("snibox.ini"), iniBytes);
        const IniReadResult read = ini.readIni(places);
        EXPECT_TRUE(read.ok());
    }
    std::string dir() const { return current.path().string(); }
    // Tells whether the remembered archive was reopened; false is no error.
    bool load() { return loadSettings(settings, ini, archive, places).reopened; }
    // Saves into the INI data, then writes them to the directory that EinstellungenMerken selects
    // and reads the file back from there. The place is that of the selected entry; without one no
    // place is stored.
    std::string saveAndWrite(std::optional<std::uint16_t> selectedPlace = std::nullopt) {
        saveSettings(settings, ini, archive, selectedPlace);
        const std::string directory = iniWriteDirectory(settings.EinstellungenMerken, places);
        EXPECT_TRUE(ini.writeIni(directory).ok);
        return readFileBytes(addBackslash(directory) + "snibox.ini");
    }
    std::string addBackslash(const std::string& d) const { return d.back() == '/' ? d : d + "/"; }
};

// The complete file of a first start, byte for byte: comment head, order of sections and keys,
// CRLF line ends. There is no Eintrag line, since no entry has been selected. The umlauts are
// single bytes of the DOS code page; the escapes \x8E and \x81 end where they should because n and
// h are no hex digits.
std::string firstStartFile(const std::string& dir, const std::string& nextExpandName) {
    return ";Initialisierungsdatei zur Pascal-Sourcenverwaltung SNIBOX\r\n"
           ";\x8Enderungen sollten nicht in dieser Datei, sondern mit Hilfe der optionalen\r\n"
           ";Einstellungen im Programm durchgef\x81hrt werden!\r\n"
           "\r\n[Allgemein]\r\n"
           "MinKBDiskFree=2000\r\n"
           "EinstellungenMerken=5\r\n"
           "\r\n[Compiler]\r\n"
           "Compiler=\r\n"
           "Unit-Pfad=\r\n"
           "Object-Pfad=\r\n"
           "Include-Pfad=\r\n"
           "Zielumgebung=0\r\n"
           "TPL_und_CFG-Pfad=\r\n"
           "\r\n[Verzeichnisse]\r\n"
           "SwagDir=" +
           dir +
           "\r\n"
           "ExportDir=" +
           dir +
           "\r\n"
           "ImportDir=" +
           dir +
           "\r\n"
           "\r\n[zuletzt]\r\n"
           "Archiv=\r\n"
           "NextExpandName=" +
           nextExpandName + "\r\n";
}

TEST(Settings, FirstStartWithoutFileWritesTheDefaults) {
    Program p;
    EXPECT_FALSE(p.load());
    EXPECT_EQ(p.settings.SwagDir, p.dir());
    EXPECT_EQ(p.settings.ImportDir, p.dir());
    EXPECT_EQ(p.settings.ExportDir, p.dir());
    EXPECT_EQ(p.settings.EinstellungenMerken, 5u);
    EXPECT_EQ(p.archive.minKBDiskFree, 2000u);
    EXPECT_EQ(p.settings.Zielumgebung, 0);
    EXPECT_EQ(p.saveAndWrite(), firstStartFile(p.dir(), "SWAG0000"));
}

TEST(Settings, FirstStartCountsPastAnExistingSwag0000) {
    Program p;
    // Must exist before load(), which already looks for the next free name.
    writeFileBytes(p.current.file("SWAG0000.pas"), "x");
    p.load();
    EXPECT_EQ(p.settings.NextExpandName, "SWAG0001");
    EXPECT_EQ(p.saveAndWrite(), firstStartFile(p.dir(), "SWAG0001"));
}

TEST(Settings, WrittenFileReadsBackToTheSameSettings) {
    Program p;
    p.load();
    p.settings.Compiler = "/usr/bin/fpc";
    p.settings.Unit_Pfad = "/units;";
    p.settings.Zielumgebung = 2;
    // 0x1D is 1 + 4 + 8 + 16. Bit 1 stays clear, so the file is written to the current directory.
    p.settings.EinstellungenMerken = 0x1D;
    const std::string bytes = p.saveAndWrite();

    // A second run with directories of its own; what it knows of the first comes from the bytes
    // alone.
    Program q(bytes);
    q.load();
    EXPECT_EQ(q.settings.Compiler, "/usr/bin/fpc");
    EXPECT_EQ(q.settings.Unit_Pfad, "/units;");
    EXPECT_EQ(q.settings.Zielumgebung, 2);
    EXPECT_EQ(q.settings.EinstellungenMerken, 0x1Du);
}

TEST(Settings, BitOneWritesIntoTheProgramDirectory) {
    // 7 is 1 + 2 + 4, so bit 1 is set.
    Program p("[Allgemein]\r\nEinstellungenMerken=7\r\n");
    p.load();
    p.saveAndWrite();
    EXPECT_TRUE(std::filesystem::exists(p.programDir.file("snibox.ini")));
}

struct RememberedCase {
    const char* stored;  // name in the INI file
    const char* onDisk;  // name of the archive file
};

class RememberedArchive : public ::testing::TestWithParam<RememberedCase> {};

// The stored name may differ from the one on disk in case. The archive is found nevertheless, and
// archivePath takes the spelling on disk.
TEST_P(RememberedArchive, IsReopenedAtTheRememberedEntry) {
    const RememberedCase& c = GetParam();
    TempDir swag;
    std::filesystem::copy_file(sharedFixture("swag-collection/GRAPHICS.SWG"), swag.file(c.onDisk));
    Program p("[zuletzt]\r\nArchiv=" + swag.file(c.stored) + "\r\nEintrag=12\r\n");
    EXPECT_TRUE(p.load());
    EXPECT_EQ(p.archive.archivePath, swag.file(c.onDisk));
    EXPECT_TRUE(p.archive.archiveOpen);
    // Eintrag counts from 0 and currentNumber from 1, so 12 becomes 13.
    EXPECT_EQ(p.archive.currentNumber, 13);
}

// The second case is the exact match, beside two that differ in the extension or in the name.
INSTANTIATE_TEST_SUITE_P(Names, RememberedArchive,
                         ::testing::Values(RememberedCase{"GRAPHICS.swg", "GRAPHICS.SWG"},
                                           RememberedCase{"graphics.swg", "graphics.swg"},
                                           RememberedCase{"graphics.SWG", "Graphics.Swg"}));

// A missing file leaves the path in place, so it is not lost merely because the archive is out of
// reach for one run.
TEST(Settings, AMissingRememberedArchiveIsNoError) {
    Program p("[zuletzt]\r\nArchiv=/nonexistent/GONE.SWG\r\nEintrag=3\r\n");
    EXPECT_FALSE(p.load());
    EXPECT_FALSE(p.archive.archiveOpen);
    EXPECT_EQ(p.archive.archivePath, "/nonexistent/GONE.SWG");  // still the remembered one
}

TEST(Settings, WithBitZeroClearTheArchiveIsNeitherOpenedNorWritten) {
    TempDir swag;
    std::filesystem::copy_file(sharedFixture("swag-collection/GRAPHICS.SWG"), swag.file("GRAPHICS.SWG"));
    const std::string archiv = "Archiv=" + swag.file("GRAPHICS.SWG") + "\r\n";
    // 4 is bit 2 alone. Bit 0, which asks for the archive to be remembered, is clear although an
    // archive is named here.
    Program p("[Allgemein]\r\nEinstellungenMerken=4\r\n[zuletzt]\r\n" + archiv + "Eintrag=3\r\n");
    EXPECT_FALSE(p.load());
    EXPECT_FALSE(p.archive.archiveOpen);
    // Another archive and place 7 are offered for saving; the section must keep its old lines
    // despite both.
    p.archive.setArchivePath("/elsewhere/OTHER.SWG");
    const std::string written = p.saveAndWrite(7);
    EXPECT_NE(written.find("\r\n[zuletzt]\r\n" + archiv + "Eintrag=3\r\n"), std::string::npos);
}

TEST(Settings, SavingRemembersTheArchiveAndTheSelectedPlace) {
    Program p;
    p.load();
    p.archive.setArchivePath("/swag/GRAPHICS.SWG");
    saveSettings(p.settings, p.ini, p.archive, 41);
    EXPECT_EQ(p.ini.getString("zuletzt", "Archiv", ""), "/swag/GRAPHICS.SWG");
    // The place is stored as passed, without adding one, which suits the count from 0 that loading
    // expects.
    EXPECT_EQ(p.ini.getInteger("zuletzt", "Eintrag", -1), 41);
}

// Covers three values at once: an existing directory is kept, while a deleted one and an empty one
// become the current directory. The first Program merely lends its directory and must outlive the
// second.
TEST(Settings, ADeletedImportDirBecomesTheCurrentDirectory) {
    Program p;
    std::filesystem::create_directory(p.current.file("swag"));
    Program q("[Verzeichnisse]\r\nSwagDir=" + p.current.file("swag") + "\r\nImportDir=" + p.current.file("deleted") +
              "\r\nExportDir=\r\n");
    q.load();
    EXPECT_EQ(q.settings.SwagDir, p.current.file("swag"));
    EXPECT_EQ(q.settings.ImportDir, q.dir());
    EXPECT_EQ(q.settings.ExportDir, q.dir());
    // Stored back at once.
    EXPECT_EQ(q.ini.getString("Verzeichnisse", "ImportDir", ""), q.dir());
    EXPECT_EQ(q.ini.getString("Verzeichnisse", "ExportDir", ""), q.dir());
}

TEST(Settings, APathLongerThan130IsRefusedNotCut) {
    Program p;
    // A directory whose path has exactly 130 characters, and a value one longer that
    // would name it when cut.
    const std::string base = p.dir() + "/";
    // Fills up to 130: behind a base of 20 characters, for example, come 110 letters. The base
    // must be shorter than 130.
    const std::string dir130 = base + std::string(130 - base.size(), 'd');
    ASSERT_EQ(dir130.size(), 130u);
    std::filesystem::create_directory(dir130);
    const std::string value = dir130 + "x";
    Program q("[Verzeichnisse]\r\nSwagDir=" + value + "\r\n[Compiler]\r\nCompiler=" + value + "\r\n");
    q.load();
    EXPECT_EQ(q.settings.SwagDir, q.dir());
    EXPECT_EQ(q.ini.getString("Verzeichnisse", "SwagDir", ""), q.dir());
    // A refused directory falls back to the current one, but the compiler has no such default and
    // becomes empty.
    EXPECT_EQ(q.settings.Compiler, "");
    // The default "none" tells an empty value that is present from a key that is missing.
    EXPECT_EQ(q.ini.getString("Compiler", "Compiler", "none"), "");
}

// With 201 and 205 characters both paths exceed what the file takes. They are stored empty,
// because a shortened path could name something else.
TEST(Settings, APathTooLongForTheFileIsStoredEmpty) {
    Program p;
    p.load();
    p.settings.Compiler = "/" + std::string(200, 'c');
    p.archive.setArchivePath("/" + std::string(200, 'a') + ".SWG");
    saveSettings(p.settings, p.ini, p.archive, std::nullopt);
    EXPECT_EQ(p.ini.getString("Compiler", "Compiler", "none"), "");
    EXPECT_EQ(p.ini.getString("zuletzt", "Archiv", "none"), "");
}

struct ExpandNameCase {
    const char* what;
    std::string line;      // the NextExpandName line, empty for none
    std::string existing;  // a source file in the export directory, or empty
    std::string expected;
};

class ExpandNameOnLoad : public ::testing::TestWithParam<ExpandNameCase> {};

TEST_P(ExpandNameOnLoad, BecomesTheNextFreeName) {
    const ExpandNameCase& c = GetParam();
    // Without a line the section stands there empty, so the case is a missing key and not a
    // missing file.
    Program p(c.line.empty() ? std::string("[zuletzt]\r\n") : "[zuletzt]\r\n" + c.line + "\r\n");
    if (!c.existing.empty()) writeFileBytes(p.current.file(c.existing), "x");
    p.load();
    EXPECT_EQ(p.settings.NextExpandName, c.expected) << c.what;
    // Loading puts the name it settled on back into the INI data as well.
    EXPECT_EQ(p.ini.getString("zuletzt", "NextExpandName", ""), c.expected) << c.what;
}

// The stored name is first cut down and then counted on. LONGNAME99 keeps its first eight
// characters; .PAS has nothing before the dot and is too short, so the fallback DOOFI000 comes in.
// A name with a slash is dropped altogether and replaced by the default SWAG0000. ABC with an
// existing ABC.pas becomes AB1.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExpandNameOnLoad,
    ::testing::Values(ExpandNameCase{"missing", "", "", "SWAG0000"},
                      ExpandNameCase{"an extension is dropped", "NextExpandName=ABC.PAS", "", "ABC"},
                      ExpandNameCase{"cut to 8", "NextExpandName=LONGNAME99", "", "LONGNAME"},
                      ExpandNameCase{"counted past an existing file", "NextExpandName=ABC", "ABC.pas", "AB1"},
                      ExpandNameCase{"nothing before the dot", "NextExpandName=.PAS", "", "DOOFI000"},
                      ExpandNameCase{"a slash is refused", "NextExpandName=a/b", "", "SWAG0000"}));

// A value that is present but unusable gives 0 and not the default, which would be 5 for
// EinstellungenMerken and 2000 for the disk space. Zielumgebung keeps the low 16 bits: 65537 is
// 65536 + 1 and reads as 1.
TEST(Settings, IntegersThatAreNoNumbersReadAsZero) {
    Program p("[Allgemein]\r\nEinstellungenMerken=abc\r\nMinKBDiskFree=-5\r\n[Compiler]\r\nZielumgebung=65537\r\n");
    p.load();
    EXPECT_EQ(p.settings.EinstellungenMerken, 0u);
    EXPECT_FALSE(p.settings.has(kRememberArchive));
    EXPECT_EQ(p.archive.minKBDiskFree, 0u);
    EXPECT_EQ(p.settings.Zielumgebung, 1);
}

TEST(Settings, NextDefaultNameAdvancesTheSetting) {
    Program p;
    p.load();
    // Created after load(), which therefore still settled on SWAG0000; the step to SWAG0001 is the
    // work of the call below.
    writeFileBytes(p.current.file("SWAG0000.pas"), "x");
    // This overload takes name and directory from the settings and stores the result there, so the
    // next call goes on from it.
    EXPECT_EQ(nextDefaultName(p.settings), "SWAG0001");
    EXPECT_EQ(p.settings.NextExpandName, "SWAG0001");
}

}  // namespace
}  // namespace snibox
