// Output that cannot be written is an error: a script must not take a listing cut short
// by a full disk for the whole one. A reader that stops reading (a pipe into head) is no
// error of swg's and ends it without a word.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "cli/swg_run.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::sharedFixture;
using testing::swg;
using testing::SwgRun;
using testing::TempDir;
using testing::writeFileBytes;

const std::string kSwg = std::string(SNIBOX_BINARY_DIR) + "/swg";

TEST(SwgOutputErrors, AFullDeviceIsAWriteErrorForEveryCommandThatPrints) {
    TempDir dir;
    const std::string mouse = sharedFixture("swag-collection/MOUSE.SWG");
    writeFileBytes(dir.file("A.PAS"), "program A;\r\n");
    for (const std::string& arguments : {"list " + mouse,
                                         "show " + mouse + " 1",
                                         "show " + mouse + " 48",
                                         "verify " + mouse,
                                         "search mouse " + mouse,
                                         "crc " + mouse,
                                         std::string("--help"),
                                         "create " + dir.file("T.SWG") + " --subject T " + dir.file("A.PAS")}) {
        const SwgRun run = swg(arguments + " >/dev/full", dir);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.err, "swg: write error: No space left on device\n") << arguments;
    }
    // The archive itself was written; only its report was lost.
    EXPECT_EQ(swg("verify " + dir.file("T.SWG"), dir).exitCode, 0);
}

// Runs a shell line; the exit status of its last command.
int shell(const std::string& line) {
    const int status = std::system(("bash -c '" + line + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SwgOutputErrors, AReaderThatGoesAwayEndsSwgQuietly) {
    TempDir dir;
    const std::string mouse = sharedFixture("swag-collection/MOUSE.SWG");
    const std::string err = dir.file("err"), status = dir.file("status");

    ASSERT_EQ(shell(kSwg + " list " + mouse + " 2>" + err + " | head -1 >" + dir.file("first")), 0);
    EXPECT_EQ(readFileBytes(dir.file("first")), mouse + ": RODENT MANAGMENT ROUTINES\n");
    EXPECT_EQ(readFileBytes(err), "");

    // The reader has closed the pipe before swg writes: the signal ends swg as it ends
    // any filter, and where the signal is ignored, swg ends by itself, silent too.
    const std::string closedReader = " | (exec 0<&-; sleep 1)";
    shell("(sleep 0.3; exec " + kSwg + " list " + mouse + ") 2>" + err + closedReader + "; echo ${PIPESTATUS[0]} >" +
          status);
    EXPECT_EQ(readFileBytes(status), "141\n");
    EXPECT_EQ(readFileBytes(err), "");
    shell("(trap \"\" PIPE; sleep 0.3; exec " + kSwg + " show " + mouse + " 1) 2>" + err + closedReader +
          "; echo ${PIPESTATUS[0]} >" + status);
    EXPECT_EQ(readFileBytes(status), "2\n");
    EXPECT_EQ(readFileBytes(err), "");
}

}  // namespace
}  // namespace snibox
