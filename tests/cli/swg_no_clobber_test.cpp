// swg never replaces a file a script did not mean to replace: create and search --out
// refuse an existing file by name unless --force, which keeps the old one as NAME.bak.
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

// One archive whose single entry a search for maus finds and one for katze does not, and a source
// file for create. dir is declared first because source is built from it.
struct Files {
    TempDir dir;
    std::string source = dir.file("QUELLE.SWG");
    Files() {
        writeFileBytes(dir.file("NEU.PAS"), "program Neu;\r\n");
        writeFileBytes(source, craftedArchive({storedEntry("Maus", "unit Maus;\r\n")}));
    }
};

TEST(SwgNoClobber, CreateAndSearchOutRefuseAnExistingFileWithoutForce) {
    Files f;
    const std::string old = "kein Archiv, aber meins\r\n";
    // All three aim at the same name, ALT.SWG, whose content is not even an archive: the refusal
    // depends on the file being there, not on what it holds.
    const std::vector<std::pair<std::string, std::string>> writers = {
        {"create '" + f.dir.file("ALT.SWG") + "' --subject Neu '" + f.dir.file("NEU.PAS") + "'", "ALT.SWG"},
        {"search maus '" + f.source + "' --out '" + f.dir.file("ALT.SWG") + "'", "ALT.SWG"},
        {"search maus '" + f.source + "' --keys-only --out '" + f.dir.file("ALT.SWG") + "'", "ALT.SWG"},
    };
    for (const auto& [arguments, name] : writers) {
        // Written anew for each command, so that one which did replace the file cannot spoil the
        // cases after it.
        writeFileBytes(f.dir.file(name), old);
        const SwgRun run = swg(arguments, f.dir);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        // The backup name swaps the extension instead of adding to it: ALT.SWG becomes ALT.bak.
        // The message promises that name, and the next test finds the old bytes under it.
        EXPECT_EQ(run.err,
                  "swg: " + f.dir.file(name) + " exists (--force replaces it, keeping the old one as " +
                      f.dir.file("ALT.bak") + ")\n")
            << arguments;
        EXPECT_EQ(run.out, "") << "refused before searching: " << arguments;
        EXPECT_EQ(readFileBytes(f.dir.file(name)), old) << arguments;
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("ALT.bak"))) << arguments;
    }
}

TEST(SwgNoClobber, ForceReplacesAndKeepsTheOldFileAsBak) {
    Files f;
    const std::string archive = f.dir.file("ALT.SWG"), backup = f.dir.file("ALT.bak");
    const std::string old = craftedArchive({storedEntry("Vorher", "unit Vorher;\r\n")});

    writeFileBytes(archive, old);
    SwgRun run = swg("create '" + archive + "' --force --subject Neu '" + f.dir.file("NEU.PAS") + "'", f.dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFileBytes(backup), old);
    EXPECT_NE(swg("list '" + archive + "'", f.dir).out.find(archive + ": Neu\n"), std::string::npos);

    // Both halves start from the same old bytes, so the backup left by create would satisfy the
    // check after the search even if search made none. It has to go first.
    std::filesystem::remove(backup);
    writeFileBytes(archive, old);
    run = swg("search maus '" + f.source + "' --out '" + archive + "' --force", f.dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, f.source + ":1: Maus\n");
    EXPECT_EQ(readFileBytes(backup), old);
    EXPECT_NE(swg("list '" + archive + "'", f.dir).out.find("    1 "), std::string::npos);

    // Without hits nothing is written, so nothing is replaced and no backup made.
    std::filesystem::remove(backup);
    // The search before has put its results here; the old bytes must be back for the comparison
    // below to mean anything.
    writeFileBytes(archive, old);
    run = swg("search katze '" + f.source + "' --out '" + archive + "' --force", f.dir);
    // Exit 1 means no hits, apart from the 2 of a refusal. Even with --force the target is touched
    // only once there is something to write.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(readFileBytes(archive), old);
    EXPECT_FALSE(std::filesystem::exists(backup));

    // A free name needs no --force and leaves no backup.
    run = swg("search maus '" + f.source + "' --out '" + f.dir.file("FREI.SWG") + "'", f.dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("FREI.SWG")));
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("FREI.bak")));
}

}  // namespace
}  // namespace snibox
