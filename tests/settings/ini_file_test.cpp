/*
 * Takes the settings file through its whole life: found and read line by line, looked up and
 * changed in memory, then formatted in a fixed order and written back through a temporary file.
 * The rule behind most of the cases is that nothing readable is lost. Lines the reader cannot use
 * are kept and go back near where they stood, and a read that was not clean leaves the old file as
 * "snibox.ini.bak". Most tests feed raw bytes through ReadFixture and compare either single values
 * or the exact bytes written. The later ones set up files, permissions and directories that make
 * reading, writing or replacing fail, and check what is left on disk.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/file_helpers.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::giveToUnprivileged;
using testing::readFileBytes;
using testing::runUnprivileged;
using testing::TempDir;
using testing::writeFileBytes;

// Reads the bytes as a settings file in a fresh temporary directory.
struct ReadFixture {
    // Lives as long as the fixture, so a test can write back into the same directory and compare
    // the files left there.
    TempDir dir;
    IniFile ini;
    IniReadResult result;
    explicit ReadFixture(std::string_view bytes) {
        writeFileBytes(dir.file("snibox.ini"), bytes);
        // The program directory does not exist, so the only file that can be found is the one just
        // written to the current directory.
        result = ini.readIni(ProgramPlaces{dir.path().string(), "/nonexistent/"});
    }
};

// Stands for "not found" and differs from every value in the files below, so a missing key can be
// told from a key with an empty value.
constexpr std::string_view kMissing = "<default>";

struct LookupCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;  // kMissing: the default applies
};

class IniLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsWhatTheLinesSay) {
    const LookupCase& c = GetParam();
    ReadFixture f(c.file);
    // Every file in the table must also read without an error. Oddities such as duplicate
    // sections, an empty section name or a key before any section are accepted input.
    EXPECT_TRUE(f.result.ok()) << c.what;
    EXPECT_EQ(f.ini.getString(c.section, c.key, kMissing), c.expected) << c.what;
}

// Ten characters more than the 130 a value holds, so the cut shows.
const std::string k140(140, 'v');

// Positions count from 1. "[" and 28 letters put "]" at 30, and 29 letters put "=" at 30; both are
// the last places accepted, so a section name has at most 28 characters and a key name at most 29.
// The longest readable line has 255 characters: "k=" and 253 more, of which the value keeps 130.
// Comment lines are exempt from that length.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniLookup,
    ::testing::Values(
        LookupCase{"sections are found without regard to case",
                   "[allgemein]\r\nMinKBDiskFree=500\r\n",
                   "Allgemein",
                   "MinKBDiskFree",
                   "500"},
        LookupCase{"keys are case-sensitive",
                   "[Allgemein]\r\nminkbdiskfree=500\r\n",
                   "Allgemein",
                   "MinKBDiskFree",
                   std::string(kMissing)},
        LookupCase{"blanks before a section line", "   [A]\r\nk=1\r\n", "A", "k", "1"},
        LookupCase{"blanks before a key line", "[A]\r\n     k=1\r\n", "A", "k", "1"},
        LookupCase{"name and = only: empty value", "[A]\r\nk=\r\n", "A", "k", ""},
        LookupCase{"a line beginning with = has an empty key name", "[A]\r\n=x\r\n", "A", "", "x"},
        LookupCase{"blanks around the value are kept", "[A]\r\nk=  x  \r\n", "A", "k", "  x  "},
        LookupCase{"trailing blanks belong to the key name", "[A]\r\nk =1\r\n", "A", "k ", "1"},
        LookupCase{"only the first = separates", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        LookupCase{"value cut to 130", "[A]\r\nk=" + k140 + "\r\n", "A", "k", std::string(130, 'v')},
        LookupCase{"text after ] is ignored", "[A] comment\r\nk=1\r\n", "A", "k", "1"},
        LookupCase{"empty section name", "[]\r\nk=1\r\n", "", "k", "1"},
        LookupCase{
            "comments and blank lines are passed over", ";x=1\r\n\r\n   \r\n[A]\r\n;k=2\r\nk=1\r\n", "A", "k", "1"},
        LookupCase{"duplicate sections are merged", "[A]\r\na=1\r\n[B]\r\nb=2\r\n[a]\r\nc=3\r\n", "A", "c", "3"},
        LookupCase{"the same key in two sections", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[C]\r\nk=3\r\n", "B", "k", "2"},
        LookupCase{"the first of two equal keys wins", "[A]\r\nk=first\r\nk=second\r\n", "A", "k", "first"},
        LookupCase{"a key before any section belongs to none", "k=1\r\n[A]\r\n", "A", "k", std::string(kMissing)},
        LookupCase{"] at position 30 is still a section",
                   "[" + std::string(28, 'S') + "]\r\nk=1\r\n",
                   std::string(28, 's'),
                   "k",
                   "1"},
        LookupCase{"= at position 30 is still a key",
                   "[A]\r\n" + std::string(29, 'K') + "=1\r\n",
                   "A",
                   std::string(29, 'K'),
                   "1"},
        LookupCase{"LF alone ends lines", "[A]\nk=1\nj=2\n", "A", "j", "2"},
        LookupCase{"CR alone ends lines", "[A]\rk=1\rj=2", "A", "j", "2"},
        LookupCase{"the last line needs no line end", "[A]\r\nk=1", "A", "k", "1"},
        LookupCase{"high bytes and tabs are characters", "[A]\r\nk=a\x8E\tb\xE1\x7F\r\n", "A", "k", "a\x8E\tb\xE1\x7F"},
        LookupCase{"a line of 255 characters is read whole",
                   "[A]\r\nk=" + std::string(253, 'x') + "\r\n",
                   "A",
                   "k",
                   std::string(130, 'x')},
        LookupCase{
            "a long comment line is a comment", "[A]\r\n;" + std::string(300, 'x') + "\r\nk=1\r\n", "A", "k", "1"}));

TEST(IniRead, ValueCutOnReadingIsMarked) {
    // One character over the limit and exactly at the limit: 131 is cut and marked, 130 is not.
    ReadFixture f("[A]\r\nlong=" + std::string(131, 'x') + "\r\nshort=" + std::string(130, 'x') + "\r\n");
    EXPECT_TRUE(f.ini.valueWasCut("A", "long"));
    EXPECT_FALSE(f.ini.valueWasCut("A", "short"));
    // Asking about a key that does not exist is allowed and answers false.
    EXPECT_FALSE(f.ini.valueWasCut("A", "none"));
}

// Lines count from 1, with blank and comment lines included. The excerpt holds at most 30
// characters, taken from the first character that is not a blank.
struct ErrorCase {
    const char* what;
    std::string file;
    long line;
    std::string excerpt;
};

class IniLineErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(IniLineErrors, NameTheFirstFaultyLine) {
    const ErrorCase& c = GetParam();
    ReadFixture f(c.file);
    // Has to be an ASSERT: the next lines dereference the optional, which is only valid when an
    // error was recorded.
    ASSERT_TRUE(f.result.lineError) << c.what;
    EXPECT_EQ(f.result.lineError->line, c.line) << c.what;
    EXPECT_EQ(f.result.lineError->excerpt, c.excerpt) << c.what;
}

// These cases sit one step past the limits accepted above: "[" and 29 letters put "]" at 31, and
// the 30-character excerpt then ends just before it. Leading blanks count towards the line length,
// 10 + 2 + 244 = 256, but are left out of the excerpt. A tab is not a blank, so it makes the
// section line faulty and stays in the excerpt. The text with a NUL byte is built with an explicit
// length, because a plain literal would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniLineErrors,
    ::testing::Values(
        ErrorCase{"a tab before a section line", "[A]\r\n\t[B]\r\n", 2, "\t[B]"},
        ErrorCase{"no = in a key line", "[A]\r\nnothing here\r\n", 2, "nothing here"},
        ErrorCase{"] at position 31", "[" + std::string(29, 'S') + "]\r\n", 1, "[" + std::string(29, 'S')},
        ErrorCase{"no ] at all", "[A\r\n", 1, "[A"},
        ErrorCase{"= at position 31", "[A]\r\n" + std::string(30, 'K') + "=1\r\n", 2, std::string(30, 'K')},
        ErrorCase{"the excerpt starts after the leading blanks", "[A]\r\n\r\n    bad\r\n", 3, "bad"},
        ErrorCase{
            "a line of 256 characters", "[A]\r\nk=" + std::string(254, 'x') + "\r\n", 2, "k=" + std::string(28, 'x')},
        ErrorCase{"256 characters with the leading blanks",
                  "[A]\r\n" + std::string(10, ' ') + "k=" + std::string(244, 'x') + "\r\n",
                  2,
                  "k=" + std::string(28, 'x')},
        ErrorCase{"a NUL byte in a value", std::string("[A]\r\nk=a\0b\r\n", 12), 2, std::string("k=a\0b", 5)},
        ErrorCase{"an escape byte in a section name", "[A\x1B]\r\n", 1, "[A\x1B]"},
        ErrorCase{"only the first of two faulty lines", "[A]\r\nbad\r\nk=1\r\nworse\r\n", 2, "bad"}));

TEST(IniRead, ErrorInLineSevenIsNamedAndEveryOtherLineIsTaken) {
    const std::string bad = "0123456789012345678901234567890123456789";  // 40 characters, no "="
    ReadFixture f(";comment\r\n[Allgemein]\r\nA=1\r\n\r\n[Compiler]\r\nB=2\r\n" + bad + "\r\nC=3\r\n[Z]\r\nD=4\r\n");
    ASSERT_TRUE(f.result.lineError);
    // The 40 characters are cut to 30 before the dots are added. The message comes as two separate
    // lines of text.
    EXPECT_EQ(iniLineErrorText(*f.result.lineError),
              (std::vector<Cp437Text>{"Fehler in der Initialisierungsdatei in der Zeile 7:"_cp437,
                                      "\"012345678901234567890123456789...\""_cp437}));
    EXPECT_EQ(f.ini.getString("Allgemein", "A", ""), "1");
    EXPECT_EQ(f.ini.getString("Compiler", "B", ""), "2");
    // C stands after the faulty line and still belongs to [Compiler]: a bad key line does not
    // close the section that is open.
    EXPECT_EQ(f.ini.getString("Compiler", "C", "none"), "3");
    EXPECT_EQ(f.ini.getString("Z", "D", "none"), "4");
    EXPECT_EQ(f.ini.sections().size(), 3u);
    // One faulty line is enough to make the read unclean, even though every other line was taken.
    // The write later decides by this whether to keep the old file.
    EXPECT_FALSE(f.ini.readWasClean());
}

TEST(IniRead, ShortFaultyLineAlsoGetsTheDots) {
    // The dots are appended without regard to length, so they do not tell whether the line was
    // really cut.
    EXPECT_EQ(iniLineErrorText(IniLineError{3, "xy"})[1], "\"xy...\""_cp437);
}

TEST(IniRead, LooksInTheCurrentDirectoryFirstThenInTheProgramDirectory) {
    TempDir current, program;
    const ProgramPlaces places{current.path().string(), program.path().string() + "/"};
    writeFileBytes(program.file("snibox.ini"), "[A]\r\nk=program\r\n");
    IniFile ini;
    EXPECT_EQ(ini.readIni(places).path, program.file("snibox.ini"));
    EXPECT_EQ(ini.getString("A", "k", ""), "program");
    writeFileBytes(current.file("snibox.ini"), "[A]\r\nk=current\r\n");
    // The same object is read a second time. As the first of two equal keys wins, "current" can
    // only come out if the new read replaced the earlier tables instead of adding to them.
    EXPECT_EQ(ini.readIni(places).path, current.file("snibox.ini"));
    EXPECT_EQ(ini.getString("A", "k", ""), "current");
}

TEST(IniRead, NoFileAnywhereLeavesTheTablesEmpty) {
    TempDir current, program;
    IniFile ini;
    const IniReadResult result = ini.readIni(ProgramPlaces{current.path().string(), program.path().string() + "/"});
    // No file at all is a normal first start, not an error. An empty path is how the caller can
    // tell it from a file that was read.
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.path.empty());
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_EQ(ini.getInteger("Allgemein", "MinKBDiskFree", 2000), 2000);
}

TEST(IniRead, ADirectoryOfThatNameIsAnInputOutputError) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("snibox.ini"));
    IniFile ini;
    const IniReadResult result = ini.readIni(ProgramPlaces{dir.path().string(), "/nonexistent/"});
    // Something of that name exists but cannot be read as a file. That is reported as an error
    // with the full path, unlike the missing file above, which counts as success.
    ASSERT_TRUE(result.ioError);
    EXPECT_EQ(result.ioError->fileName(), dir.file("snibox.ini"));
}

TEST(IniRead, SectionsBeyondTheTableLimitAreKeptAsTheyStand) {
    std::string file;
    for (int i = 0; i < 17000; ++i) file += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    ReadFixture f(file);
    ASSERT_TRUE(f.result.lineError);
    EXPECT_EQ(f.result.lineError->line, 2 * 16380 + 1);
    EXPECT_EQ(f.ini.sections().size(), kIniTableLimit);
    EXPECT_EQ(f.ini.keys().size(), kIniTableLimit);
    EXPECT_EQ(f.ini.getString("S16379", "k", ""), "16379");
    EXPECT_EQ(f.ini.getString("S16380", "k", "none"), "none");
    // The 620 sections left over have two lines each, which makes 1240 kept lines. Their keys are
    // kept as text too and must not be added to the last section that fitted.
    EXPECT_EQ(f.ini.keptLines().size(), 2u * (17000 - 16380));
    // They follow the last section taken, as in the file.
    EXPECT_NE(f.ini.formatIni().find("\r\n[S16379]\r\nk=16379\r\n[S16380]\r\nk=16380\r\n[S16381]\r\n"),
              std::string::npos);
}

TEST(IniRead, BinaryGarbageNeverCrashes) {
    // A fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 random(1997);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(4096, '\0');
        for (char& c : bytes) {
            const auto r = random() % 16;
            // About a quarter of the bytes are forced to be line ends, brackets or equals signs.
            // Purely random bytes would seldom form sections and keys, and the test would hardly
            // get beyond the faulty lines.
            c = r == 0 ? '\n' : r == 1 ? '[' : r == 2 ? ']' : r == 3 ? '=' : static_cast<char>(random());
        }
        ReadFixture f(bytes);
        for (const IniKey& key : f.ini.keys()) EXPECT_LE(key.value.size(), kIniValueCapacity);
        // What is written reads back to the same file: no kept line changes its meaning
        // or place by being written.
        const std::string written = f.ini.formatIni();
        writeFileBytes(f.dir.file("again.ini"), written);
        IniFile again;
        again.readIniFrom(f.dir.file("again.ini"));
        // Compares the second output with the first, not with the random input, because the first
        // write may sort, merge and drop lines. After that the text has to stay stable: a kept
        // line that was read differently the second time would show up here.
        ASSERT_EQ(again.formatIni(), written) << "round " << round;
    }
}

// Conversion happens when the text is fetched as a number. Leading blanks, a sign and "$" for
// hexadecimal are accepted, while a leading tab or a trailing blank is not. Hexadecimal may fill
// all 32 bits, so "$FFFFFFFF" gives -1, but decimal 2147483648 is already out of range and gives
// 0.
struct IntegerCase {
    std::string text;
    std::int32_t expected;
};

class IniIntegers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegers, ConvertLikeTheProgramsNumbers) {
    IniFile ini;
    ini.setString("A", "n", GetParam().text);
    // The default of 77 must not appear for unreadable text: a key that exists but holds no number
    // gives 0. Only a missing key gives the default.
    EXPECT_EQ(ini.getInteger("A", "n", 77), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Values, IniIntegers,
                         ::testing::Values(IntegerCase{"2000", 2000}, IntegerCase{"   12", 12}, IntegerCase{"-5", -5},
                                           IntegerCase{"+7", 7}, IntegerCase{"$1F", 31}, IntegerCase{"$ff", 255},
                                           IntegerCase{"-$10", -16}, IntegerCase{"$FFFFFFFF", -1},
                                           IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483648", 0},
                                           IntegerCase{"$100000000", 0}, IntegerCase{"12 ", 0}, IntegerCase{"1.5", 0},
                                           IntegerCase{"abc", 0}, IntegerCase{"", 0}, IntegerCase{"$", 0},
                                           IntegerCase{"-", 0}, IntegerCase{"\t5", 0}));

TEST(IniIntegers, MissingKeyGivesTheDefault) {
    IniFile ini;
    EXPECT_EQ(ini.getInteger("A", "n", -42), -42);
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the smallest
    // value cannot be written directly as an int literal.
    ini.setInteger("A", "n", -2147483647 - 1);
    EXPECT_EQ(ini.getString("A", "n", ""), "-2147483648");
}

TEST(IniSet, CreatesSectionsAndKeysAndCutsValues) {
    IniFile ini;
    ini.setString("Allgemein", "k", std::string(200, 'x'));
    EXPECT_EQ(ini.getString("ALLGEMEIN", "k", ""), std::string(130, 'x'));
    // Setting a value applies the same limit of 130 and the same mark as reading does. The next
    // short value clears the mark again.
    EXPECT_TRUE(ini.valueWasCut("Allgemein", "k"));
    ini.setString("allgemein", "k", "short");
    EXPECT_EQ(ini.getString("Allgemein", "k", ""), "short");
    EXPECT_FALSE(ini.valueWasCut("Allgemein", "k"));
    ASSERT_EQ(ini.sections().size(), 1u);
    EXPECT_EQ(ini.sections()[0].name, "Allgemein");  // the name first asked for
}

// Section names are compared without regard to case, key names with it. Setting the key in the
// program's spelling therefore adds a second key and leaves the one from the file alone.
TEST(IniSet, KeysDifferingInCaseAreTwoKeys) {
    ReadFixture f("[Allgemein]\r\nminkbdiskfree=500\r\n");
    f.ini.setInteger("Allgemein", "MinKBDiskFree", 2000);
    EXPECT_EQ(f.ini.getString("Allgemein", "minkbdiskfree", ""), "500");
    EXPECT_EQ(f.ini.getString("Allgemein", "MinKBDiskFree", ""), "2000");
    EXPECT_EQ(f.ini.keys().size(), 2u);
}

TEST(IniSet, DefaultOfGetStringIsCutTo255) {
    IniFile ini;
    // The default has its own limit. It is not cut to the 130 characters of a stored value.
    EXPECT_EQ(ini.getString("A", "k", std::string(300, 'd')).size(), 255u);
}

// Every written file starts with these three lines. Comment lines found in the file are not
// carried over, except those inside an unreadable section.
const std::string kCommentLines =
    ";Initialisierungsdatei zur Pascal-Sourcenverwaltung SNIBOX\r\n"
    ";\x8Enderungen sollten nicht in dieser Datei, sondern mit Hilfe der optionalen\r\n"
    ";Einstellungen im Programm durchgef\x81hrt werden!\r\n";

// The values are set in a different order from the one expected below. Sections come out
// alphabetically. Keys come out by length first and then alphabetically: MinKBDiskFree (13
// characters) stands before EinstellungenMerken (19), and SwagDir (7) before ExportDir and
// ImportDir (9 each). An empty value is still written, as "Include-Pfad=".
TEST(IniWrite, WritesTheExactBytesSortedWithCommentLines) {
    TempDir dir;
    IniFile ini;
    ini.setInteger("Allgemein", "EinstellungenMerken", 5);
    ini.setInteger("Allgemein", "MinKBDiskFree", 2000);
    ini.setString("zuletzt", "NextExpandName", "SWAG0000");
    ini.setString("Compiler", "Zielumgebung", "0");
    ini.setString("Compiler", "Include-Pfad", "");
    ini.setString("Compiler", "Compiler", "/usr/bin/fpc");
    ini.setString("Verzeichnisse", "SwagDir", "/swag");
    ini.setString("Verzeichnisse", "ImportDir", "/in");
    ini.setString("Verzeichnisse", "ExportDir", "/out");
    writeFileBytes(dir.file("sniboxni.old"), "old");
    writeFileBytes(dir.file("snibox.ini"), "previous");

    const IniWriteResult result = ini.writeIni(dir.path().string());
    ASSERT_TRUE(result.ok) << result.systemText;
    EXPECT_EQ(readFileBytes(dir.file("snibox.ini")),
              kCommentLines +
                  "\r\n[Allgemein]\r\n"
                  "MinKBDiskFree=2000\r\n"
                  "EinstellungenMerken=5\r\n"
                  "\r\n[Compiler]\r\n"
                  "Compiler=/usr/bin/fpc\r\n"
                  "Include-Pfad=\r\n"
                  "Zielumgebung=0\r\n"
                  "\r\n[Verzeichnisse]\r\n"
                  "SwagDir=/swag\r\n"
                  "ExportDir=/out\r\n"
                  "ImportDir=/in\r\n"
                  "\r\n[zuletzt]\r\n"
                  "NextExpandName=SWAG0000\r\n");
    // A successful write also removes this older file, and the temporary file is gone because it
    // has taken the place of "snibox.ini".
    EXPECT_FALSE(std::filesystem::exists(dir.file("sniboxni.old")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("~~~~~~~.ini")));
}

TEST(IniWrite, RoundTripKeepsUnknownSectionsAndKeysInTheFormRead) {
    ReadFixture f(
        ";my own comment\r\n[zz Fremd]\r\nb=2\r\nA=1\r\n[allgemein]\r\nMinKBDiskFree=500\r\n"
        "  \r\n[ZZ FREMD]\r\nb=dropped\r\n");
    ASSERT_TRUE(f.result.ok());
    // A dropped duplicate key, a replaced comment and a blank line do not count as faults, so this
    // read is clean although those lines will not come back.
    EXPECT_TRUE(f.ini.readWasClean());
    f.ini.setInteger("Allgemein", "EinstellungenMerken", 5);
    // The section keeps the spelling from the file, "[allgemein]", although the program asks for
    // "Allgemein". The second "[ZZ FREMD]" is merged into the first, where the b already taken
    // wins.
    const std::string expected = kCommentLines +
                                 "\r\n[allgemein]\r\nMinKBDiskFree=500\r\nEinstellungenMerken=5\r\n"
                                 "\r\n[zz Fremd]\r\nA=1\r\nb=2\r\n";
    ASSERT_TRUE(f.ini.writeIni(f.dir.path().string()).ok);
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini")), expected);
    // A clean read needs no old copy.
    EXPECT_FALSE(fileExists(f.dir.file("snibox.ini.bak")));

    IniFile again;
    ASSERT_TRUE(again.readIniFrom(f.dir.file("snibox.ini")).ok());
    EXPECT_EQ(again.formatIni(), expected);
}

// The program sees 130 characters of each long value, but the whole text is remembered for
// writing. Setting a value gives up that text: "mine" is written with 130 characters, while the
// untouched "long" keeps its 140.
TEST(IniWrite, AValueCutOnReadingIsWrittenBackWholeUntilTheProgramSetsIt) {
    const std::string original =
        "[Fremd]\r\nlong=" + std::string(140, 'l') + "\r\n[A]\r\nmine=" + std::string(140, 'm') + "\r\n";
    ReadFixture f(original);
    ASSERT_TRUE(f.result.ok());
    EXPECT_EQ(f.ini.getString("Fremd", "long", ""), std::string(130, 'l'));
    // The result above is ok and yet the read is not clean: a cut value is no line error, but it
    // is reason enough to keep the old file.
    EXPECT_FALSE(f.ini.readWasClean());
    f.ini.setString("A", "mine", std::string(140, 'n'));
    ASSERT_TRUE(f.ini.writeIni(f.dir.path().string()).ok);
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini")),
              kCommentLines + "\r\n[A]\r\nmine=" + std::string(130, 'n') +
                  "\r\n\r\n[Fremd]\r\nlong=" + std::string(140, 'l') + "\r\n");
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini.bak")), original);
}

// A faulty line between the option bits and the compiler's section: the lines after it
// are still taken, the line itself goes back where it stood, and the old file stays as
// "snibox.ini.bak".
struct BadLineCase {
    const char* what;
    std::string line;
    // GoogleTest finds this function through the type and prints the short description when a case
    // fails. Without it the message would show the struct's raw contents.
    friend void PrintTo(const BadLineCase& c, std::ostream* out) { *out << c.what; }
};

class IniBadLines : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(IniBadLines, LoseNothing) {
    const std::string& bad = GetParam().line;
    const std::string original = "[Allgemein]\r\nEinstellungenMerken=7\r\n" + bad +
                                 "\r\n[Compiler]\r\nCompiler=/usr/bin/fpc\r\n[Fremd]\r\nx=1\r\n";
    ReadFixture f(original);
    ASSERT_TRUE(f.result.lineError);
    // The bad line always follows two good ones, so the same line number and the same expected
    // output serve every case.
    EXPECT_EQ(f.result.lineError->line, 3);
    EXPECT_EQ(f.ini.getString("Compiler", "Compiler", ""), "/usr/bin/fpc");
    EXPECT_EQ(f.ini.getString("Fremd", "x", ""), "1");
    f.ini.setInteger("Allgemein", "MinKBDiskFree", 2000);

    ASSERT_TRUE(f.ini.writeIni(f.dir.path().string()).ok);
    // The new key is shorter than EinstellungenMerken and is sorted in before it. The bad line is
    // tied to the key it followed, so it stays behind EinstellungenMerken.
    const std::string written = kCommentLines + "\r\n[Allgemein]\r\nMinKBDiskFree=2000\r\nEinstellungenMerken=7\r\n" +
                                bad + "\r\n\r\n[Compiler]\r\nCompiler=/usr/bin/fpc\r\n\r\n[Fremd]\r\nx=1\r\n";
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini")), written);
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini.bak")), original);

    // Read again, the line is faulty again and comes back in the same place.
    IniFile again;
    // Proves that keeping the line has not turned it into something readable, and that writing it
    // again does not move it.
    EXPECT_TRUE(again.readIniFrom(f.dir.file("snibox.ini")).lineError);
    EXPECT_EQ(again.formatIni(), written);
}

// The control byte case splits its literal because "b" is a hexadecimal digit and would otherwise
// be read as part of the escape. The tests are named by index because GoogleTest allows only
// letters, digits and underscores in these names, and the descriptions contain blanks and signs.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniBadLines,
    ::testing::Values(BadLineCase{"a line over 255 characters", "Fremd=" + std::string(300, 'x')},
                      BadLineCase{"a NUL byte", std::string("Pfad=/a\0b", 9)},
                      BadLineCase{"a control byte",
                                  "Pfad=/a\x01"
                                  "b"},
                      BadLineCase{"a key without =", "Compiler /usr/bin/tpc"},
                      BadLineCase{"= after position 30", std::string(30, 'K') + "=1"},
                      BadLineCase{"a tab before a section line", "\t[Fremd]"},
                      BadLineCase{"leading blanks kept as they stood", "   ohne Gleichheitszeichen"},
                      BadLineCase{"a section line without ]", "[Fremd"},
                      BadLineCase{"] after position 30", "[" + std::string(30, 'S') + "]"}),
    [](const ::testing::TestParamInfo<BadLineCase>& tested) { return "case" + std::to_string(tested.index); });

TEST(IniKeptLines, AnUnreadableSectionKeepsItsLinesTogetherBehindTheSectionBefore) {
    // The keys after the faulty section line belong to no section the program knows:
    // they must not end up in [Allgemein] nor be lost.
    const std::string section40 = "[" + std::string(40, 'S') + "]";
    ReadFixture f("[Allgemein]\r\nMinKBDiskFree=500\r\n" + section40 +
                  "\r\nMinKBDiskFree=1\r\n;sein Kommentar\r\n\r\nzz=2\r\n[Compiler]\r\nCompiler=/usr/bin/fpc\r\n");
    ASSERT_TRUE(f.result.lineError);
    EXPECT_EQ(f.result.lineError->line, 3);
    EXPECT_EQ(f.ini.getString("Allgemein", "MinKBDiskFree", ""), "500");
    EXPECT_EQ(f.ini.getString("Compiler", "Compiler", ""), "/usr/bin/fpc");
    f.ini.setInteger("Allgemein", "EinstellungenMerken", 5);
    const std::string written = f.ini.formatIni();
    // The unreadable section goes behind all the keys of [Allgemein], including the new
    // EinstellungenMerken, and not directly behind the key it followed. Standing before the new
    // key, it would swallow that key at the next read. Its comment line is kept, while the blank
    // line is dropped.
    EXPECT_EQ(written,
              kCommentLines + "\r\n[Allgemein]\r\nMinKBDiskFree=500\r\nEinstellungenMerken=5\r\n" + section40 +
                  "\r\nMinKBDiskFree=1\r\n;sein Kommentar\r\nzz=2\r\n" + "\r\n[Compiler]\r\nCompiler=/usr/bin/fpc\r\n");
    writeFileBytes(f.dir.file("again.ini"), written);
    IniFile again;
    again.readIniFrom(f.dir.file("again.ini"));
    // The unreadable section holds a MinKBDiskFree=1 of its own; 500 shows that it has not leaked
    // into [Allgemein].
    EXPECT_EQ(again.getInteger("Allgemein", "MinKBDiskFree", 0), 500);
    EXPECT_EQ(again.formatIni(), written);
}

TEST(IniKeptLines, StayAfterTheKeyTheyFollowedAndKeysBeforeAnySectionStayInFront) {
    // Covers three places for a kept line: before any section, directly after a section line, and
    // after a key. The last one moves with its key when sorting puts zzzz behind b and ccc.
    ReadFixture f("vorab=1\r\n[A]\r\nerst ohne Wert\r\nzzzz=4\r\ndanach ohne Wert\r\nb=2\r\nccc=3\r\n");
    EXPECT_EQ(f.ini.getString("A", "vorab", "none"), "none");
    EXPECT_EQ(f.ini.formatIni(),
              kCommentLines +
                  "\r\nvorab=1\r\n"
                  "\r\n[A]\r\nerst ohne Wert\r\nb=2\r\nccc=3\r\nzzzz=4\r\ndanach ohne Wert\r\n");
}

TEST(IniKeptLines, AKeyBeforeAnySectionAloneIsNoError) {
    ReadFixture f("vorab=1\r\n[A]\r\nk=1\r\n");
    EXPECT_TRUE(f.result.ok());
    // The line is kept and written in front of the sections, but it counts neither as an error nor
    // as an unclean read, so no old copy appears below.
    EXPECT_TRUE(f.ini.readWasClean());
    ASSERT_TRUE(f.ini.writeIni(f.dir.path().string()).ok);
    EXPECT_EQ(readFileBytes(f.dir.file("snibox.ini")), kCommentLines + "\r\nvorab=1\r\n\r\n[A]\r\nk=1\r\n");
    EXPECT_FALSE(fileExists(f.dir.file("snibox.ini.bak")));
}

TEST(IniKeptLines, AFileThatCannotBeReadStaysAsTheOldCopy) {
    TempDir dir;
    const std::string original = "[Compiler]\r\nCompiler=/usr/bin/fpc\r\n";
    writeFileBytes(dir.file("snibox.ini"), original);
    writeFileBytes(dir.file("snibox.ini.bak"), "an older copy");
    giveToUnprivileged(dir.path().string());
    giveToUnprivileged(dir.file("snibox.ini"));
    giveToUnprivileged(dir.file("snibox.ini.bak"));
    // Write-only: the read fails, while replacing the file is allowed (a file the user may
    // not write is never replaced at all, so nothing could be lost there).
    ::chmod(dir.file("snibox.ini").c_str(), 0200);
    // Root may read a file whatever its permission bits say, so the read would succeed and the
    // case would never arise. The outcome comes back as a text and is checked outside.
    const std::string answer = runUnprivileged([&] {
        IniFile ini;
        const IniReadResult read = ini.readIni(ProgramPlaces{dir.path().string(), "/nonexistent/"});
        if (!read.ioError) return std::string("read");
        ini.setString("Compiler", "Zielumgebung", "0");
        return std::string(ini.writeIni(dir.path().string()).ok ? "written" : "refused");
    });
    ::chmod(dir.file("snibox.ini.bak").c_str(), 0644);
    // The failed read left the tables empty, so the new file holds only the one value set here.
    // The compiler path survives only in the old copy, which has to replace the older copy already
    // there.
    EXPECT_EQ(answer, "written");
    EXPECT_EQ(readFileBytes(dir.file("snibox.ini")), kCommentLines + "\r\n[Compiler]\r\nZielumgebung=0\r\n");
    EXPECT_EQ(readFileBytes(dir.file("snibox.ini.bak")), original);
}

TEST(IniKeptLines, ReleaseForgetsThemAndTheFaultyRead) {
    ReadFixture f("[A]\r\nbad\r\n");
    EXPECT_FALSE(f.ini.readWasClean());
    f.ini.releaseIni();
    EXPECT_TRUE(f.ini.keptLines().empty());
    // Both the kept lines and the unclean state are forgotten, so a released object behaves like a
    // new one and has no reason to keep an old copy.
    EXPECT_TRUE(f.ini.readWasClean());
}

// Each bad record would come back as something else: a line end in a value would open a new
// section, "a=b" would become key a with value "b=1", ";c" would be a comment, and "x]y" would end
// at the first "]". A section name that cannot be written takes its keys with it.
TEST(IniWrite, RecordsThatWouldNotReadBackAreLeftOut) {
    IniFile ini;
    ini.setString("A", "good", "1");
    ini.setString("A", "bad", "x\n[Compiler]\nCompiler=/bin/evil");  // a line end in the value
    ini.setString("A", std::string(30, 'K'), "1");                   // "=" would stand at 31
    ini.setString("A", "a=b", "1");
    ini.setString("A", ";c", "1");
    ini.setString(std::string(29, 'S'), "k", "1");  // "]" would stand at 31
    ini.setString("x]y", "k", "1");
    EXPECT_EQ(ini.formatIni(), kCommentLines + "\r\n[A]\r\ngood=1\r\n");
}

TEST(IniWrite, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    writeFileBytes(dir.file("snibox.ini"), "old settings");
    std::filesystem::create_directory(dir.file("~~~~~~~.ini"));  // in the way of the temporary file
    IniFile ini;
    ini.setString("A", "k", "new");
    const IniWriteResult result = ini.writeIni(dir.path().string());
    EXPECT_FALSE(result.ok);
    // The path names the file on which the step failed, here the temporary one. The settings file
    // is replaced only after the new text is complete, so it is still untouched.
    EXPECT_EQ(result.path, dir.file("~~~~~~~.ini"));
    EXPECT_EQ(readFileBytes(dir.file("snibox.ini")), "old settings");
    EXPECT_EQ(iniWriteErrorText(), "Fehler beim Schreiben der Initialisierungsdatei");
}

TEST(IniWrite, FailsInADirectoryThatDoesNotExist) {
    TempDir dir;
    IniFile ini;
    EXPECT_FALSE(ini.writeIni(dir.file("missing")).ok);
}

TEST(IniWrite, FailsInAReadOnlyDirectoryAndKeepsTheOldFile) {
    TempDir dir;
    writeFileBytes(dir.file("snibox.ini"), "old settings");
    giveToUnprivileged(dir.path().string());
    ::chmod(dir.path().c_str(), 0555);
    // The bits 0555 let the directory be read and entered but not changed, so no temporary file
    // can be created in it. Root would not be held back by them, hence the unprivileged run.
    const std::string answer = runUnprivileged([&] {
        // Unless the directory can be reached, a refusal would prove nothing.
        if (::access(dir.file("snibox.ini").c_str(), R_OK) != 0) return std::string("cannot reach the directory");
        IniFile ini;
        ini.setString("A", "k", "new");
        return std::string(ini.writeIni(dir.path().string()).ok ? "written" : "refused");
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(answer, "refused");
    EXPECT_EQ(readFileBytes(dir.file("snibox.ini")), "old settings");
}

TEST(IniWrite, RenameOntoADirectoryFailsAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("snibox.ini"));
    IniFile ini;
    ini.setString("A", "k", "new");
    const IniWriteResult result = ini.writeIni(dir.path().string());
    EXPECT_FALSE(result.ok);
    // This time the temporary file is written and the last step fails, as a file cannot be renamed
    // onto a directory. The path therefore names the target, and the temporary file has to be
    // removed again.
    EXPECT_EQ(result.path, dir.file("snibox.ini"));
    EXPECT_FALSE(result.systemText.empty());
    EXPECT_TRUE(isDirectory(dir.file("snibox.ini")));
    EXPECT_FALSE(fileExists(dir.file("~~~~~~~.ini")));
}

TEST(IniWrite, ALinkInPlaceOfTheTemporaryFileIsReplacedNotFollowed) {
    TempDir dir;
    writeFileBytes(dir.file("victim"), "keep me");
    // Opening this name for writing without removing it first would follow the link and overwrite
    // the other file.
    std::filesystem::create_symlink(dir.file("victim"), dir.file("~~~~~~~.ini"));
    IniFile ini;
    ini.setString("A", "k", "1");
    ASSERT_TRUE(ini.writeIni(dir.path().string()).ok);
    EXPECT_EQ(readFileBytes(dir.file("victim")), "keep me");
    EXPECT_EQ(readFileBytes(dir.file("snibox.ini")), ini.formatIni());
}

TEST(IniWrite, DirectoryFollowsBitOneOfEinstellungenMerken) {
    const ProgramPlaces places{"/work/here", "/opt/snibox/"};
    // Bit 1 has the value 2. It is clear in 5 (binary 101), which selects the current directory,
    // and set in 7 (binary 111), which selects the program's directory.
    EXPECT_EQ(iniWriteDirectory(5, places), "/work/here");
    EXPECT_EQ(iniWriteDirectory(7, places), "/opt/snibox/");
}

TEST(IniRelease, DiscardsBothTables) {
    IniFile ini;
    ini.setString("A", "k", "1");
    ini.releaseIni();
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_TRUE(ini.keys().empty());
    EXPECT_EQ(ini.getString("A", "k", "gone"), "gone");
}

}  // namespace
}  // namespace snibox

namespace snibox {
namespace {

TEST(IniPlace, ACopyInTheCurrentDirectoryGivesWayToTheOneInTheProgramDirectory) {
    testing::TempDir here;
    testing::TempDir program;
    const ProgramPlaces places{here.path().string(), program.path().string() + "/"};
    // Only the current directory's copy: it is the settings file and stays.
    testing::writeFileBytes(here.file("snibox.ini"), "alt");
    // There is no second file to give way to, so removing this one would lose the only settings.
    removeShadowingIni(places);
    EXPECT_TRUE(fileExists(here.file("snibox.ini")));
    // Written into the program's directory: the old copy would be read first next time.
    IniFile ini;
    ini.setInteger("Allgemein", "EinstellungenMerken", 7);
    ASSERT_TRUE(ini.writeIni(iniWriteDirectory(7, places)).ok);
    // Has to come after the successful write: only now is there a file in the program's directory
    // that can take over.
    removeShadowingIni(places);
    EXPECT_FALSE(fileExists(here.file("snibox.ini")));
    IniFile next;
    next.readIni(places);
    // The current directory is searched first, so 7 can only come from the program's directory if
    // the old copy is really gone.
    EXPECT_EQ(next.getInteger("Allgemein", "EinstellungenMerken", 0), 7);
    // One directory for both: nothing goes.
    const ProgramPlaces same{program.path().string(), program.path().string() + "/"};
    // The two paths differ only in the trailing slash and mean the same directory. Taking them for
    // two places would delete the only settings file.
    removeShadowingIni(same);
    EXPECT_TRUE(fileExists(program.file("snibox.ini")));
}

TEST(IniPlace, AShadowingCopyReadWithFaultsStaysAsTheOldCopy) {
    testing::TempDir here;
    testing::TempDir program;
    const ProgramPlaces places{here.path().string(), program.path().string() + "/"};
    const std::string faulty = "[Allgemein]\r\nEinstellungenMerken=7\r\nkaputt\r\n";
    testing::writeFileBytes(here.file("snibox.ini"), faulty);
    IniFile ini;
    ASSERT_TRUE(ini.readIni(places).lineError);
    ASSERT_TRUE(ini.writeIni(iniWriteDirectory(7, places)).ok);
    // The second argument asks for the copy to be kept under the name ".bak" instead of being
    // deleted. It is needed because the write went to another directory and made no old copy here.
    removeShadowingIni(places, !ini.readWasClean());
    EXPECT_FALSE(fileExists(here.file("snibox.ini")));
    EXPECT_EQ(readFileBytes(here.file("snibox.ini.bak")), faulty);
    // The faulty line also went into the new file, behind the key it followed, so it now exists
    // both there and in the old copy.
    EXPECT_NE(readFileBytes(program.file("snibox.ini")).find("EinstellungenMerken=7\r\nkaputt\r\n"), std::string::npos);
}

}  // namespace
}  // namespace snibox
