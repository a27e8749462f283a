// swg extract writes only texts it could load whole and true: an entry larger than the
// entry buffers once became a file of the comment box alone, a damaged one a file of
// garbage, both with exit 0. Such entries are named and left out, the others extracted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "cli/crafted_archive.h"
#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::craftedArchive;
using testing::CraftedEntry;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::readFileBytes;
using testing::storedEntry;
using testing::swg;
using testing::SwgRun;
using testing::TempDir;
using testing::writeFileBytes;

CraftedEntry tooLarge() { return storedEntry("Riesig", "unit Riesig;\r\n" + std::string(kEntryBufferSize, 'x')); }

CraftedEntry damaged() {
    CraftedEntry e = storedEntry("Kaputt", "unit Kaputt;\r\n");
    e.data[6] = 'X';  // the header's CRC is the one of the text before
    return e;
}

std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

struct Extracting {
    TempDir dir;
    std::string archive = dir.file("A.SWG");
    std::string out = dir.file("raus");
    explicit Extracting(const std::vector<CraftedEntry>& entries) {
        writeFileBytes(archive, craftedArchive(entries));
        std::filesystem::create_directory(out);
    }
    SwgRun extract(const std::string& arguments) {
        return swg("extract '" + archive + "' --no-header --dir '" + out + "' " + arguments, dir);
    }
};

TEST(SwgExtractRefusals, EntriesTooLargeOrDamagedAreNamedAndLeftOutTheOthersWritten) {
    Extracting x({storedEntry("Gut", "unit Gut;\r\n"), tooLarge(), damaged(), storedEntry("Auch", "unit Auch;\r\n")});
    for (const char* way : {"--all", "1 2 3 4"}) {
        std::filesystem::remove_all(x.out);
        std::filesystem::create_directory(x.out);
        const SwgRun run = x.extract(way);
        EXPECT_EQ(run.exitCode, 1) << way;
        EXPECT_EQ(run.out, x.out + "/Gut.pas\n" + x.out + "/Auch.pas\n") << way;
        EXPECT_EQ(filesIn(x.out), (std::set<std::string>{"Gut.pas", "Auch.pas"})) << way;
        EXPECT_EQ(readFileBytes(x.out + "/Gut.pas"), "unit Gut;\r\n");
        EXPECT_EQ(readFileBytes(x.out + "/Auch.pas"), "unit Auch;\r\n");
        EXPECT_THAT(run.err, HasSubstr("A.SWG: entry 2 is larger than 64000 bytes")) << way;
        EXPECT_THAT(run.err, HasSubstr("swg: entry 2 not extracted\n")) << way;
        EXPECT_THAT(run.err, HasSubstr("A.SWG: entry 3 is damaged")) << way;
        EXPECT_THAT(run.err, HasSubstr("swg: entry 3 not extracted\n")) << way;
        EXPECT_THAT(run.err, Not(HasSubstr("entry 1 "))) << way;
        EXPECT_THAT(run.err, Not(HasSubstr("entry 4 "))) << way;
    }
}

TEST(SwgExtractRefusals, AFaultyFirstEntryMattersOnlyWhenItIsExtracted) {
    // Opening loads the first entry; its damage is no news for a run that leaves it.
    Extracting x({damaged(), storedEntry("Gut", "unit Gut;\r\n")});
    SwgRun run = x.extract("2");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(filesIn(x.out), (std::set<std::string>{"Gut.pas"}));
    run = x.extract("1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("A.SWG: entry 1 is damaged"));
    EXPECT_THAT(run.err, HasSubstr("swg: entry 1 not extracted\n"));
    EXPECT_EQ(filesIn(x.out), (std::set<std::string>{"Gut.pas"}));
}

TEST(SwgExtractRefusals, AFileThatCannotBeWrittenIsAnErrorAndTheOthersAreStillWritten) {
    Extracting x({storedEntry("Gut", "unit Gut;\r\n"), storedEntry("Auch", "unit Auch;\r\n")});
    std::filesystem::create_directory(x.out + "/Gut.pas.$$$");  // in the way of its new file
    const SwgRun run = x.extract("--all");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("swg: " + x.out + "/Gut.pas.$$$: "));
    EXPECT_EQ(run.out, x.out + "/Auch.pas\n");
    EXPECT_EQ(filesIn(x.out), (std::set<std::string>{"Gut.pas.$$$", "Auch.pas"}));
}

}  // namespace
}  // namespace snibox
