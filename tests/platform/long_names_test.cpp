// Names as long as the directory takes (255 bytes): the temporary ".$$$" file, the backup
// and the rescue file get shortened names that still fit, keep their endings and stay
// apart from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_helpers.h"
#include "platform/rescue_file.h"
#include "platform/safe_replace.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

std::string leafOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LongNames, AnArchiveOf255BytesIsSavedWithItsTemporaryFileAndBackup) {
    TempDir dir;
    ASSERT_EQ(longestNameIn(dir.path().string()), 255u);
    // The names the archive's save makes: NAME.$$$ and NAME.bak beside NAME.S.
    const std::string stem(253, 'A');
    const std::string target = dir.file(stem + ".S");
    writeFileBytes(target, "alt");
    {
        SafeReplace out(target, dir.file(stem + ".$$$"));
        const std::string temporary = leafOf(out.temporaryPath());
        EXPECT_EQ(temporary.size(), 255u);
        EXPECT_TRUE(temporary.ends_with(".$$$")) << temporary;
        EXPECT_TRUE(temporary.starts_with(std::string(200, 'A'))) << temporary;
        out.write("neu");
        out.commit(dir.file(stem + ".bak"));
    }
    const std::vector<std::string> names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], stem + ".S");
    EXPECT_EQ(names[1].size(), 255u);
    EXPECT_TRUE(names[1].ends_with(".bak")) << names[1];
    EXPECT_EQ(readFileBytes(target), "neu");
    EXPECT_EQ(readFileBytes(dir.file(names[1])), "alt");

    // The next save finds the same backup name and replaces it.
    replaceFile(target, "neuer", dir.file(stem + ".bak"));
    EXPECT_EQ(namesIn(dir.path()), names);
    EXPECT_EQ(readFileBytes(dir.file(names[1])), "neu");

    // The default temporary name: NAME + ".$$$".
    const std::string full = dir.file(std::string(251, 'B') + ".SWG");
    replaceFile(full, "voll");
    EXPECT_EQ(readFileBytes(full), "voll");
    EXPECT_EQ(namesIn(dir.path()).size(), 3u);
}

TEST(LongNames, RescueFilesOfALongArchiveNameKeepTheirEndingAndNumber) {
    TempDir dir;
    const std::string name(251, 'C');  // the archive was NAME.SWG, 255 bytes
    const auto write = [](SafeReplace& out) { out.write("gerettet"); };
    const std::string first = writeRescueFile({dir.path().string()}, name + "-gerettet", ".SWG", write);
    const std::string second = writeRescueFile({dir.path().string()}, name + "-gerettet", ".SWG", write);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(leafOf(first).size(), 255u);
    EXPECT_TRUE(leafOf(first).ends_with("-gerettet.SWG")) << first;
    EXPECT_TRUE(leafOf(second).ends_with("-gerettet-2.SWG")) << second;
    EXPECT_TRUE(leafOf(first).starts_with(std::string(200, 'C'))) << first;
    EXPECT_EQ(readFileBytes(first), "gerettet");
    EXPECT_EQ(readFileBytes(second), "gerettet");
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
}

TEST(LongNames, FittingKeepsTheEndingAndTellsNamesApartThatDifferOnlyInTheBytesCut) {
    const std::string dir = "/tmp/";
    const std::string fits(255, 'x');
    EXPECT_EQ(fitNameToDirectory(dir + fits, 4), dir + fits);
    EXPECT_EQ(fitNameToDirectory(fits, 4), fits);  // a bare name: the current directory

    const std::string a = fitNameToDirectory(dir + std::string(260, 'x') + "a.$$$", 4);
    const std::string b = fitNameToDirectory(dir + std::string(260, 'x') + "b.$$$", 4);
    EXPECT_NE(a, b);
    for (const std::string& fitted : {a, b}) {
        EXPECT_EQ(leafOf(fitted).size(), 255u);
        EXPECT_TRUE(fitted.starts_with(dir + "xxxx"));
        EXPECT_TRUE(fitted.ends_with(".$$$"));
    }
    // The same name always gives the same short one: a stale temporary file is found again.
    EXPECT_EQ(fitNameToDirectory(dir + std::string(260, 'x') + "a.$$$", 4), a);

    // A character of several bytes is never cut in two, at the beginning or the ending.
    std::string umlauts;
    for (int i = 0; i < 130; ++i) umlauts += "\xC3\xA4";  // ä
    const std::string cut = leafOf(fitNameToDirectory(dir + umlauts, 7));
    EXPECT_LE(cut.size(), 255u);
    const auto tilde = cut.find('~');
    ASSERT_NE(tilde, std::string::npos);
    EXPECT_EQ(tilde % 2, 0u) << "the beginning ends inside a character";
    EXPECT_EQ((cut.size() - tilde - 9) % 2, 0u) << "the ending starts inside a character";
}

}  // namespace
}  // namespace snibox
