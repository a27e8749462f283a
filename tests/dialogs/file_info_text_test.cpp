// The information line of the file dialog.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "dialogs/file_info_text.h"
#include "platform/codepage437.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::dialogs;
using namespace snibox::testing;

namespace {

// Compares the formatted information line with exact strings: path, size or directory mark, German
// month and time. The entries are built by hand, so no files are needed, and the times are local
// ones to match the display.
TEST(FileInfoText, FileShowsSizeAndGermanDate) {
    FileEntry file{false, localTime(1995, 3, 5, 14, 7), 1234, "FOO.PAS"};
    EXPECT_EQ(formatFileInfo("/swag/FOO.PAS", file),
              " /swag/FOO.PAS                      1234     5. M\x84r 1995 14:07"_cp437);
}

// The size 4096 does not appear; the word takes its place.
TEST(FileInfoText, DirectoryShowsVerzeichnis) {
    FileEntry dir{true, localTime(2024, 12, 24, 9, 5), 4096, "work"};
    EXPECT_EQ(formatFileInfo("/home/work", dir),
              " /home/work                    Verzeichnis 24. Dez 2024   9:05"_cp437);
}

TEST(FileInfoText, LongPathsKeepTheirEndAndTheFieldsStayInPlace) {
    FileEntry file{false, localTime(2001, 1, 2, 3, 4), 7, "name.pas"};
    const std::string longPath = "/a/very/long/directory/name/that/goes/on/name.pas";
    const std::string row = formatFileInfo(longPath, file).bytes();
    // The path gets 34 columns; "..." uses three, so the last 31 characters remain.
    EXPECT_EQ(row.substr(1, 34), "..." + longPath.substr(longPath.size() - 31));
    EXPECT_EQ(row.substr(36), "7        2. Jan 2001  3:04");
    // A doubled slash at the start is drawn as one.
    EXPECT_EQ(fitPath("//name", 29), "/name"_cp437);
}

TEST(FileInfoText, NamesAreShownInCodePage437) {
    FileEntry file{false, localTime(2001, 1, 2, 3, 4), 7, "x"};
    const std::string row = formatFileInfo(
                                "/tmp/\xC3\x9C"
                                "bung\xFF",
                                file)
                                .bytes();
    // The two bytes of "Ü" become the single byte 0x9A and the invalid 0xFF becomes "?". The
    // literal is split because "b" would otherwise count as a further hex digit.
    EXPECT_EQ(row.substr(0, 12),
              " /tmp/\x9A"
              "bung?");
}

}  // namespace
