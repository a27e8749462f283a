// swg never makes an archive past 65535 entries, which no reader could open: copy refuses
// the target by name and leaves it byte for byte as it was; search --out writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/crafted_archive.h"
#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::archiveOfEmptyEntries;
using testing::craftedArchive;
using testing::CraftedEntry;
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

TEST(SwgEntryLimit, NoCopyTakesTheTargetPast65535Entries) {
    TempDir dir;
    const std::string source = dir.file("A.SWG"), target = dir.file("VOLL.SWG");
    writeFileBytes(source,
                   craftedArchive({storedEntry("Eins", "unit Eins;\r\n"), storedEntry("Zwei", "unit Zwei;\r\n")}));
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
    EXPECT_EQ(swg("show " + target + " 65535", dir).out.find("Number:    65535\nSubject:   Zwei\n"), 0u);

    // Full: any further entry is refused, the marked ones too.
    before = wholeFile(target);
    for (const std::string which : {"1", "--marked"}) {
        if (which == "--marked") {
            CraftedEntry marked = storedEntry("Markiert", "unit M;\r\n");
            marked.header.setFlags(efMarked);
            writeFileBytes(source, craftedArchive({marked}));
        }
        run = swg(copy + which + " --to " + target, dir);
        EXPECT_EQ(run.exitCode, 2) << which;
        EXPECT_EQ(run.err,
                  "swg: " + target + ": holds 65535 entries; 1 more would pass the 65535 an archive can hold\n")
            << which;
        EXPECT_EQ(wholeFile(target), before) << which;
    }
}

TEST(SwgEntryLimit, NoResultArchiveOfMoreThan65535Hits) {
    TempDir dir;
    CraftedEntry hit = storedEntry("Treffer", "");
    hit.header.setSearchKeys("TREFFER");
    writeFileBytes(dir.file("A.SWG"), testing::archiveOfCopies(hit, 40000));
    writeFileBytes(dir.file("B.SWG"), testing::archiveOfCopies(hit, 25535));
    writeFileBytes(dir.file("C.SWG"), testing::archiveOfCopies(hit, 1));
    const std::string search = "search treffer --keys-only --out " + dir.file("R.SWG") + " ";

    SwgRun run = swg(search + dir.file("A.SWG") + " " + dir.file("B.SWG") + " >/dev/null", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(swg("show " + dir.file("R.SWG") + " 65535", dir).exitCode, 0);

    run =
        swg(search + "--force " + dir.file("A.SWG") + " " + dir.file("B.SWG") + " " + dir.file("C.SWG") + " >/dev/null",
            dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "swg: " + dir.file("R.SWG") + ": more than 65535 hits, more than an archive can hold; not written\n");
    EXPECT_EQ(swg("verify " + dir.file("R.SWG"), dir).out, dir.file("R.SWG") + ": 65535 entries, 0 bad\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("R.bak")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("R.SWG.$$$")));
}

}  // namespace
}  // namespace snibox
