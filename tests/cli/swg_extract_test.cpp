// swg extract: the real binary next to the program's own F2 on the same archive.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "../shell/shell_test_support.h"
#include "cli/swg_run.h"
#include "output/comment_header.h"

namespace snibox {
namespace {

using snibox::testing::swg;
using snibox::testing::SwgRun;
using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// Entries 1 and 4 hold the same text, so both claim the name Maus.pas, and entry 2 has no unit or
// program line to take a name from. The naming tests rest on these four texts and their order. f
// must stay declared before out, whose initialiser already asks f.dir for a path.
class SwgExtract : public ::testing::Test {
protected:
    void SetUp() override {
        f.makeArchive("TEST.SWG", {"unit Maus;\r\n", "begin end.\r\n", "PROGRAM Sortieren9;\r\n", "unit Maus;\r\n"});
        std::filesystem::create_directory(out);
    }
    SwgRun extract(const std::string& arguments) {
        return swg("extract " + f.dir.file("TEST.SWG") + " " + arguments + " --dir " + out, f.dir.file("err"));
    }
    // Calls the program's own commentHeader, so the tests check which four strings swg puts in the
    // box, not how the box is drawn.
    std::string header(const char* number) {
        return commentHeader({Cp437Text(std::string(number)),
                              Cp437Text(f.dir.file("TEST.SWG")),
                              Cp437Text(std::string("Eintrag ") + number),
                              Cp437Text(std::string("Autor ") + number)});
    }

    ProgramFixture f;
    std::string out = f.dir.file("raus");
};

TEST_F(SwgExtract, NamesHeadsAndWritesOneLineAFile) {
    const SwgRun run = extract("--all");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Sortieren9 is cut to eight letters, Sortiere. It uses up no default name, so entry 4,
    // finding Maus taken, gets SWAG0001 and not SWAG0002.
    EXPECT_EQ(run.out,
              out + "/Maus.pas\n" + out + "/SWAG0000.pas\n" + out + "/Sortiere.pas\n" + out + "/SWAG0001.pas\n")
        << "a name used earlier in the run gives way to the next default name";
    EXPECT_EQ(readFileBytes(out + "/Maus.pas"), header("1") + "unit Maus;\r\n");
    EXPECT_EQ(readFileBytes(out + "/SWAG0000.pas"), header("2") + "begin end.\r\n");
    EXPECT_EQ(readFileBytes(out + "/SWAG0001.pas"), header("4") + "unit Maus;\r\n");
}

TEST_F(SwgExtract, NeverOverwritesWithoutForceAndKeepsTheOldFileAsBak) {
    // A file from before the run is refused, not sidestepped with a default name: entry 1 is left
    // out with exit 1, entry 3 still written.
    writeFileBytes(out + "/Maus.pas", "vorher");
    SwgRun run = extract("1 3");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Maus.pas exists"));
    EXPECT_EQ(run.out, out + "/Sortiere.pas\n");
    EXPECT_EQ(readFileBytes(out + "/Maus.pas"), "vorher");

    run = extract("1 --force --no-header");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFileBytes(out + "/Maus.pas"), "unit Maus;\r\n");
    EXPECT_EQ(readFileBytes(out + "/Maus.BAK"), "vorher");
}

TEST_F(SwgExtract, MarkedEntriesAndWrongArguments) {
    SwgRun run = extract("--marked");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "") << "no entry is marked";
    for (const char* arguments : {"", "--all 2", "0", "9", "2 --bunt"}) {
        run = extract(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_THAT(run.err, HasSubstr("swg: ")) << arguments;
    }
    // "2 --bunt" names a good entry too, so an empty folder shows that the whole line is checked
    // before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

TEST_F(SwgExtract, WritesTheSameBytesAsF2) {
    f.startWithFirstArchive();
    f.ui.press("Down Down F2 Enter");
    f.ui.press("Down F2 Enter");
    // Without entry 1 in the run, entry 4 gets Maus.pas, as F2 names it. F2 writes into f.dir and
    // swg into out, so neither meets the other's files.
    ASSERT_EQ(extract("3 4").exitCode, 0);
    EXPECT_EQ(readFileBytes(out + "/Sortiere.pas"), readFileBytes(f.dir.file("Sortiere.pas")));
    EXPECT_EQ(readFileBytes(out + "/Maus.pas"), readFileBytes(f.dir.file("Maus.pas")));
}

}  // namespace
}  // namespace snibox
