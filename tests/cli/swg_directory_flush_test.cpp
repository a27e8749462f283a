// When a file swg wrote is in place and only the flush of its directory failed, the work
// is done: swg warns and exits 0. (An exit 2 there made a retrying script add an entry
// twice.) The directory is made writable but not readable, so that files can be made and
// renamed in it but the directory itself cannot be opened to flush it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/swg_run.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::sharedFixture;
using testing::swg;
using testing::SwgRun;
using testing::TempDir;
using testing::writeFileBytes;

TEST(SwgDirectoryFlush, AFileInPlaceIsDoneEvenWhenItsDirectoryCannotBeFlushed) {
    const std::string answer = testing::runUnprivileged([] {
        TempDir dir;
        const std::string mouse = dir.file("MOUSE.SWG"), n = dir.file("N.SWG");
        writeFileBytes(mouse, readFileBytes(sharedFixture("swag-collection/MOUSE.SWG")));
        writeFileBytes(dir.file("x.pas"), "program X;\r\n");
        ::chmod(dir.path().c_str(), 0300);
        const struct {
            std::string arguments, written, out;
        } cases[] = {
            {"add " + mouse + " " + dir.file("x.pas"), mouse, mouse + ": 1 entries added, 49 in all\n"},
            {"create " + n + " --subject N " + dir.file("x.pas"), n, n + ": 1 entries\n"},
            {"create " + n + " --force --subject N " + dir.file("x.pas"), n, n + ": 1 entries\n"},
            {"copy " + mouse + " 49 --to " + n, n, n + ": 1 entries copied\n"},
            {"extract " + mouse + " 49 --dir " + dir.path().string(), dir.file("X.pas"), dir.file("X.pas") + "\n"},
            {"search mouse " + mouse + " --keys-only --out " + dir.file("R.SWG"), dir.file("R.SWG"), ""},
            {"codec encode " + dir.file("x.pas") + " " + dir.file("x.lzh"), dir.file("x.lzh"), ""},
        };
        std::string problems;
        for (const auto& c : cases) {
            const SwgRun run = swg(c.arguments, dir.file("err"));
            if (run.exitCode != 0) problems += c.arguments + ": exit " + std::to_string(run.exitCode) + "\n";
            if (!c.out.empty() && run.out != c.out) problems += c.arguments + ": printed " + run.out;
            const std::string warning = "swg: " + c.written + ": written, but its directory could not be flushed";
            if (run.err.find(warning) != 0) problems += c.arguments + ": said " + run.err;
            if (!std::filesystem::exists(c.written)) problems += c.arguments + ": nothing written\n";
        }
        // Written once each: the archive has the one new entry, the backups are there.
        if (swg("list " + mouse, dir.file("err")).out.find("\n   50 ") != std::string::npos)
            problems += "the entry was added twice\n";
        if (swg("verify " + n, dir.file("err")).out != n + ": 2 entries, 0 bad\n") problems += "N.SWG is not whole\n";
        for (const char* backup : {"MOUSE.bak", "N.bak"})
            if (!std::filesystem::exists(dir.file(backup))) problems += std::string(backup) + " missing\n";
        ::chmod(dir.path().c_str(), 0700);
        return problems;
    });
    EXPECT_EQ(answer, "");
}

}  // namespace
}  // namespace snibox
