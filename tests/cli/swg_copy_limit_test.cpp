// swg copy never makes an archive past 65535 entries, which no reader could open: the
// target is refused by name and stays byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/crafted_archive.h"
#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::archiveOfEmptyEntries;
using testing::CraftedEntry;
using testing::craftedArchive;
using testing::storedEntry;
using testing::swg;
using testing::SwgRun;
using testing::TempDir;
using testing::writeFileBytes;

// The whole file in one read (the shared helper reads by characters, slow for 12 MB).
std::string wholeFile(const std::string& path) {
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

TEST(SwgCopyLimit, NoCopyTakesTheTargetPast65535Entries) {
    TempDir dir;
    const std::string source = dir.file("A.SWG"), target = dir.file("VOLL.SWG");
    writeFileBytes(source, craftedArchive({storedEntry("Eins", "unit Eins;\r\n"), storedEntry("Zwei", "unit Zwei;\r\n")}));
    writeFileBytes(target, archiveOfEmptyEntries(kMaxEntries - 1));
    const std::string copy = "copy " + source + " ";

    // Two more than fit: nothing copied.
    std::string before = wholeFile(target);
    SwgRun run = swg(copy + "1 2 --to " + target, dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "swg: " + target + ": holds 65534 entries; 2 more would pass the 65535 an archive can hold\n");
    EXPECT_EQ(wholeFile(target), before);

    // The last one that fits.
    run = swg(copy + "2 --to " + target, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(swg("show " + target + " 65535", dir).out.find("Nummer:    65535\nBetreff:   Zwei\n"), 0u);

    // Full: any further entry is refused, the marked ones too.
    before = wholeFile(target);
    for (const std::string& which : {"1", "--marked"}) {
        if (which == "--marked") {
            CraftedEntry marked = storedEntry("Markiert", "unit M;\r\n");
            marked.header.setFlags(efMarked);
            writeFileBytes(source, craftedArchive({marked}));
        }
        run = swg(copy + which + " --to " + target, dir);
        EXPECT_EQ(run.exitCode, 2) << which;
        EXPECT_EQ(run.err, "swg: " + target + ": holds 65535 entries; 1 more would pass the 65535 an archive can hold\n")
            << which;
        EXPECT_EQ(wholeFile(target), before) << which;
    }
}

}  // namespace
}  // namespace snibox
