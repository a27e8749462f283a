/*
 * Runs real child processes through runCompiler, mostly shell scripts posing as compilers in a
 * temporary directory. A test writes the script, which also enters its path in settings, then
 * starts the run in that directory and checks the returned result along with the files left there.
 * Failure to start and running out of time are reported apart from what the compiler itself
 * printed. The last test uses an installed Free Pascal, if there is one.
 */
#include "output/compiler_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// GoogleTest builds a new fixture for each test, so every test starts with its own directory and
// with no compiler set.
class CompilerRunTest : public ::testing::Test {
protected:
    // A compiler of that name: a shell script in the temporary directory.
    std::string fakeCompiler(const std::string& name, const std::string& script, bool executable = true) {
        // The name matters: tpc and bpc are run with the Turbo dialect, fpc with that of Free
        // Pascal.
        const std::string path = dir.file(name);
        writeFileBytes(path, "#!/bin/sh\n" + script);
        ::chmod(path.c_str(), executable ? 0755 : 0644);
        settings.Compiler = path;
        return path;
    }

    TempDir dir;
    Settings settings;
};

TEST_F(CompilerRunTest, TurboDialectGetsItsSwitchesNoInputAndItsOutputInTilde) {
    // The script writes args and input by relative names, so finding them in dir proves the
    // working directory. cat returns only at end of input; an input left open would block the run.
    fakeCompiler("tpc", "echo \"$@\" > args; cat > input\n"
                        "printf 'Turbo Pascal  Version 7.0\\r\\n~.PAS(2): Error 3: Unknown identifier.\\r\\n'\n"
                        "printf '  Foo;\\r\\n  ^\\r\\n' >&2\nexit 1\n");
    settings.Unit_Pfad = "/units";
    const CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.failure, CompilerRun::Failure::none);
    EXPECT_EQ(run.result.line, 2) << "the exit code of a Turbo compiler is not asked";
    EXPECT_EQ(run.result.message, "Unknown identifier.");
    EXPECT_EQ(run.result.column, 3);
    EXPECT_EQ(readFileBytes(dir.file("args")), "/U/units ~\n");
    EXPECT_EQ(readFileBytes(dir.file("input")), "");
    EXPECT_NE(readFileBytes(dir.file("~")).find("  ^"), std::string::npos) << "standard error goes to ~ too";
}

TEST_F(CompilerRunTest, ACompilerThatRunsTooLongIsStoppedWithEverythingItStarted) {
    // The background sleep outlives its shell unless it is killed as well, so stopping the direct
    // child alone would not pass. The second sleep keeps the shell busy beyond the limit of 300
    // ms.
    fakeCompiler("bpc", "sleep 30 &\necho $! > grandchild\nsleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    const CompilerRun run = runCompiler(settings, dir.path().string(), std::chrono::milliseconds(300));
    // Ten seconds leaves room for a slow machine yet stays well under the 30 that the script would
    // take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(run.failure, CompilerRun::Failure::timedOut);
    EXPECT_EQ(run.result.line, -1);
    const pid_t grandchild = std::stoi(readFileBytes(dir.file("grandchild")));
    // The grandchild was killed; as the test's own child it may linger as a zombie of
    // init only, so kill(0) must fail or find it gone shortly.
    bool gone = false;
    // Signal 0 delivers nothing and only tests whether the process exists. It still succeeds for a
    // zombie, hence up to 100 tries 20 ms apart, about two seconds.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::kill(grandchild, 0) != 0;
        if (!gone) ::usleep(20000);
    }
    EXPECT_TRUE(gone);
}

TEST_F(CompilerRunTest, FreePascalNonZeroExitWithoutAnErrorLineSaysWhatItPrinted) {
    fakeCompiler("fpc", "echo \"$@\" > args\necho 'Free Pascal Compiler version 9'\necho 'kaputt'\nexit 3\n");
    const CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.failure, CompilerRun::Failure::none);
    EXPECT_EQ(run.result.line, -1);
    // The last printed line is taken, not the banner above it.
    EXPECT_EQ(run.result.message, "kaputt");
    EXPECT_EQ(readFileBytes(dir.file("args")), "-Mtp -Un -o~.exe ~.pas\n");
}

TEST_F(CompilerRunTest, ACompilerThatCannotBeStartedReportsTheSystemError) {
    fakeCompiler("tpc", "exit 0\n", false);
    // Being configured does not include being executable; that shows only when the start fails,
    // with the errno in startError.
    EXPECT_TRUE(compilerConfigured(settings));
    const CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.failure, CompilerRun::Failure::notStarted);
    EXPECT_EQ(run.startError, EACCES);
    EXPECT_EQ(run.result.line, -1);
}

TEST_F(CompilerRunTest, ConfiguredMeansAnExistingFileThatIsNoDirectory) {
    // The path is still empty here; a directory and a missing file follow.
    EXPECT_FALSE(compilerConfigured(settings));
    settings.Compiler = dir.path().string();
    EXPECT_FALSE(compilerConfigured(settings));
    settings.Compiler = dir.file("fehlt");
    EXPECT_FALSE(compilerConfigured(settings));
}

TEST_F(CompilerRunTest, TheRealFreePascalCompiler) {
    if (::access("/usr/bin/fpc", X_OK) != 0) GTEST_SKIP() << "fpc is not installed";
    settings.Compiler = "/usr/bin/fpc";
    writeFileBytes(dir.file("~.pas"), "program Gut;\r\nbegin\r\n  WriteLn(1);\r\nend.\r\n");
    CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.result.line, 0) << readFileBytes(dir.file("~"));
    EXPECT_FALSE(readFileBytes(dir.file("~.exe")).empty());

    writeFileBytes(dir.file("~.pas"), "unit StrUtil;\r\ninterface\r\nimplementation\r\nend.\r\n");
    run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.result.line, 0) << "a unit compiles under the scratch name: " << readFileBytes(dir.file("~"));

    std::string text = "program Falsch;\r\nvar i: Integer;\r\nbegin\r\n";
    for (int i = 4; i < 12; ++i) text += "  i := 1;\r\n";
    text += "      Foo;\r\nend.\r\n";
    writeFileBytes(dir.file("~.pas"), text);
    run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.result.line, 12);
    EXPECT_EQ(run.result.column, 7);
    EXPECT_EQ(run.result.message, "Identifier not found \"Foo\"");
}

}  // namespace
}  // namespace snibox
