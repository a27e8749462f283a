/*
 * Checks which file names count as a Pascal compiler, and which directory a search for one opens
 * in, given the compiler path now set.
 */
#include "settings/compiler_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace snibox {
namespace {

TEST(CompilerSearch, OffersTheThreeCompilersWithOrWithoutExe) {
    for (const char* name : {"fpc", "FPC", "tpc.exe", "BPC.EXE", "bpc", "Tpc.Exe"})
        EXPECT_TRUE(isCompilerFileName(name)) << name;
    // The whole name has to match: a prefix, a version suffix or a second extension rules it out,
    // so "tpc.exe.bak" fails although it contains "tpc.exe".
    for (const char* name : {"gcc", "pc", "fpc-3.2.2", "fpc.sh", "xfpc", "tpc.exe.bak", "ppcx64"})
        EXPECT_FALSE(isCompilerFileName(name)) << name;
}

TEST(CompilerSearch, StartsInTheDirectoryOfTheCompilerPath) {
    testing::TempDir dir;
    const std::string root = dir.path().string();
    std::filesystem::create_directories(root + "/bp/bin");
    testing::writeFileBytes(root + "/bp/bin/tpc.exe", "");
    // Not created here, so the cases that expect it also show that the fallback is returned as
    // given, without a look at the disk.
    const std::string current = "/somewhere/current";
    struct Case {
        std::string path;
        std::string start;
    } cases[] = {
        {root + "/bp/bin/tpc.exe", root + "/bp/bin"},
        {root + "/bp/bin/gone.exe", root + "/bp/bin"},  // the file need not exist
        {root + "/bp/bin", root + "/bp/bin"},           // a cancelled search left the directory
        {root + "/bp/bin/", root + "/bp/bin"},
        {root + "/gone/tpc.exe", current},  // the directory is gone
        {"", current},
        {"tpc.exe", current},
        {"/tpc.exe", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(compilerSearchDirectory(c.path, current), c.start) << c.path;
}

}  // namespace
}  // namespace snibox
