// Entry numbers on swg's command line: only 1..count names an entry. A number past 16
// bits once wrapped around (65537 was entry 1), so every command taking numbers is run
// with every kind of wrong number, and nothing may be shown, written or copied.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/crafted_archive.h"
#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::craftedArchive;
using testing::readFileBytes;
using testing::storedEntry;
using testing::swg;
using testing::SwgRun;
using testing::TempDir;
using testing::writeFileBytes;

TEST(SwgEntryNumbers, EveryNumberOutsideTheArchiveIsAnErrorNamingIt) {
    TempDir dir;
    const std::string archive = dir.file("A.SWG"), target = dir.file("B.SWG"), out = dir.file("raus");
    writeFileBytes(archive,
                   craftedArchive({storedEntry("Eins", "unit Eins;\r\n"), storedEntry("Zwei", "unit Zwei;\r\n")}));
    writeFileBytes(target, craftedArchive({storedEntry("Ziel", "unit Ziel;\r\n")}));
    const std::string targetBefore = readFileBytes(target);
    std::filesystem::create_directory(out);

    const std::vector<std::string> commands = {
        "show '" + archive + "' ",
        "extract '" + archive + "' --dir '" + out + "' ",
        "copy '" + archive + "' --to '" + target + "' ",
    };
    const struct {
        std::string number;
        std::string named;  // what stderr says about it
    } cases[] = {
        {"0", "entry 0 does not exist (1..2)"},
        {"3", "entry 3 does not exist (1..2)"},
        {"65536", "entry 65536 does not exist (1..2)"},
        {"65537", "entry 65537 does not exist (1..2)"},  // 65537 & 0xFFFF is entry 1
        {"65538", "entry 65538 does not exist (1..2)"},
        {"99999999999999999999", "entry 99999999999999999999 does not exist (1..2)"},
        {"000000000000000000001x", "not an entry number: '000000000000000000001x' (1..2)"},
        {"-1", "not an entry number: '-1' (1..2)"},
        {"+1", "not an entry number: '+1' (1..2)"},
        {"3x", "not an entry number: '3x' (1..2)"},
        {" 1", "not an entry number: ' 1' (1..2)"},
        {"", "not an entry number: '' (1..2)"},
    };
    for (const std::string& command : commands) {
        for (const auto& c : cases) {
            const SwgRun run = swg(command + "'" + c.number + "'", dir);
            EXPECT_EQ(run.exitCode, 2) << command << c.number;
            EXPECT_EQ(run.err, "swg: " + c.named + "\n") << command << c.number;
            EXPECT_EQ(run.out, "") << command << c.number;
        }
        // A wrong number among right ones spoils the lot: nothing happens at all.
        EXPECT_EQ(swg(command + "1 65537", dir).exitCode, 2) << command;
    }
    EXPECT_TRUE(std::filesystem::is_empty(out));
    EXPECT_EQ(readFileBytes(target), targetBefore);
    EXPECT_EQ(readFileBytes(archive).size(), targetBefore.size() * 2 - kDescriptionSize);  // untouched too

    // Leading zeros still name the entry.
    const SwgRun shown = swg("show '" + archive + "' 0002", dir);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("Subject:   Zwei\n"), std::string::npos) << shown.out;
    EXPECT_EQ(swg("extract '" + archive + "' --dir '" + out + "' 00002", dir).out, out + "/Zwei.pas\n");
}

}  // namespace
}  // namespace snibox
