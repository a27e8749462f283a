/*
 * Checks nextDefaultName, which proposes a free name for an exported source: it starts from the
 * given name and counts up until the directory holds no .pas entry of that name. A table of cases
 * each gets a fresh temporary directory with its files, and the returned name is compared. Two
 * plain tests add a directory standing in the file's place and an export path ending in a slash.
 */
#include "settings/next_default_name.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::TempDir;
using testing::writeFileBytes;

struct OdometerCase {
    const char* what;
    std::string name;
    std::vector<std::string> existing;  // files in the export directory
    std::string expected;
};

class Odometer : public ::testing::TestWithParam<OdometerCase> {};

TEST_P(Odometer, CountsUpWhileTheFileExists) {
    const OdometerCase& c = GetParam();
    TempDir exportDir;
    for (const auto& file : c.existing) writeFileBytes(exportDir.file(file), "x");
    EXPECT_EQ(nextDefaultName(c.name, exportDir.path().string()), c.expected) << c.what;
}

// Counting runs from the last character. In DOOFI999 the three nines turn to 0 and carry into the
// I, which as a letter becomes 1, giving DOOF1000. 99 would carry past its first character, so the
// fallback DOOFI000 is returned; the same fallback replaces the too short 9 and is then itself
// counted on.
INSTANTIATE_TEST_SUITE_P(
    Names, Odometer,
    ::testing::Values(OdometerCase{"a free name stays", "SWAG0000", {}, "SWAG0000"},
                      OdometerCase{"two taken", "SWAG0000", {"SWAG0000.pas", "SWAG0001.pas"}, "SWAG0002"},
                      OdometerCase{"carry into the next digit", "SWAG0009", {"SWAG0009.pas"}, "SWAG0010"},
                      OdometerCase{"a letter becomes 1", "ABC", {"ABC.pas"}, "AB1"},
                      OdometerCase{"carry into a letter", "DOOFI999", {"DOOFI999.pas"}, "DOOF1000"},
                      OdometerCase{"names differing in case count as taken", "SWAG0000", {"swag0000.PAS"}, "SWAG0001"},
                      OdometerCase{"other extensions do not count", "SWAG0000", {"SWAG0000.bak"}, "SWAG0000"},
                      OdometerCase{"one character is too short", "A", {}, "DOOFI000"},
                      OdometerCase{"an empty name", "", {}, "DOOFI000"},
                      OdometerCase{"carry reaching the first character", "99", {"99.pas"}, "DOOFI000"},
                      OdometerCase{"the fallback is counted on too", "9", {"DOOFI000.pas"}, "DOOFI001"},
                      OdometerCase{"a sign below 0 counts as a letter", "AB-", {"AB-.pas"}, "AB1"}));

// Whatever bears the name blocks it, as a file could not be created over a directory.
TEST(Odometer, ADirectoryOfThatNameIsTaken) {
    TempDir exportDir;
    std::filesystem::create_directory(exportDir.file("SWAG0000.pas"));
    EXPECT_EQ(nextDefaultName("SWAG0000", exportDir.path().string()), "SWAG0001");
}

TEST(Odometer, ExportDirMayEndInASlash) {
    TempDir exportDir;
    writeFileBytes(exportDir.file("X1.pas"), "x");
    EXPECT_EQ(nextDefaultName("X1", exportDir.path().string() + "/"), "X2");
}

}  // namespace
}  // namespace snibox
