/*
 * Starts runCompiler on shell scripts that play Turbo and Free Pascal compilers and checks what it
 * reports. The scripts leave their arguments, input or process numbers in files of the working
 * directory, which is the fixture's temporary directory, so a test can read them back after the
 * run. A script is tied to the run only by its path in settings.Compiler. The last test drives an
 * installed Free Pascal instead, with a separate directory for each compile.
 */
#include "output/compiler_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/private_directory.h"
#include "process_gone.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::processGone;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

class CompilerRunTest : public ::testing::Test {
protected:
    // A compiler of that name: a shell script in the temporary directory.
    std::string fakeCompiler(const std::string& name, const std::string& script, bool executable = true) {
        // The name matters: a script called tpc is given Turbo switches such as /U, one called fpc
        // is given -Mtp and its companions, and no other setting tells the two apart.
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
    // cat reads standard input to its end, so this script finishes only if the run supplies an
    // input that ends by itself.
    fakeCompiler("tpc",
                 "echo \"$@\" > args; cat > input\n"
                 "printf 'Turbo Pascal  Version 7.0\\r\\n~.PAS(2): Error 3: Unknown identifier.\\r\\n'\n"
                 "printf '  Foo;\\r\\n  ^\\r\\n' >&2\nexit 1\n");
    settings.Unit_Pfad = "/units";
    const CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.failure, CompilerRun::Failure::none);
    EXPECT_EQ(run.result.line, 2) << "the exit code of a Turbo compiler is not asked";
    EXPECT_EQ(run.result.message, "Unknown identifier."_cp437);
    // The column comes from the caret line: two blanks and then ^ give 3. The caret is printed on
    // standard error and the error line on standard output, so both have to be captured.
    EXPECT_EQ(run.result.column, 3);
    EXPECT_EQ(readFileBytes(dir.file("args")), "/U/units ~\n");
    EXPECT_EQ(readFileBytes(dir.file("input")), "");
    EXPECT_NE(readFileBytes(dir.file("~")).find("  ^"), std::string::npos) << "standard error goes to ~ too";
}

TEST_F(CompilerRunTest, ACompilerThatRunsTooLongIsStoppedWithEverythingItStarted) {
    fakeCompiler("bpc", "sleep 30 &\necho $! > grandchild\nsleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    const CompilerRun run = runCompiler(settings, dir.path().string(), {}, std::chrono::milliseconds(300));
    // Waiting for the sleeps would take about 30 seconds, so this limit tells a stop from a
    // natural end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(run.failure, CompilerRun::Failure::timedOut);
    EXPECT_EQ(run.result.line, -1);
    EXPECT_TRUE(processGone(std::stoi(readFileBytes(dir.file("grandchild")))));
}

TEST_F(CompilerRunTest, TheWatchIsAskedWhileItRunsAndStopsItWithEverythingItStarted) {
    fakeCompiler("fpc", "sleep 30 &\necho $! > grandchild\nsleep 30\n");
    int asked = 0;
    // The watch returns true to let the compiler go on. The first two calls do so regardless; from
    // the third on it returns false once the file exists, so a slow shell costs further calls,
    // hence "at least 3" below.
    const CompilerRun run = runCompiler(settings, dir.path().string(), [&] {
        // The grandchild's number is written before the third look.
        return ++asked < 3 || !std::filesystem::exists(dir.file("grandchild"));
    });
    EXPECT_EQ(run.failure, CompilerRun::Failure::stopped);
    EXPECT_EQ(run.result.line, -1);
    EXPECT_GE(asked, 3);
    EXPECT_TRUE(processGone(std::stoi(readFileBytes(dir.file("grandchild")))));
}

TEST_F(CompilerRunTest, AWatchThatThrowsStillStopsTheCompiler) {
    // exec turns the shell into sleep under the same process number, so pid names the process that
    // has to end.
    fakeCompiler("tpc", "echo $$ > pid\nexec sleep 30\n");
    struct Ended {};
    EXPECT_THROW(
        runCompiler(settings,
                    dir.path().string(),
                    [&]() -> bool {
                        // The shell creates the file before echo fills it. Throwing on mere
                        // existence could leave an empty file, on which std::stoi below would
                        // throw.
                        if (std::filesystem::exists(dir.file("pid")) && !readFileBytes(dir.file("pid")).empty())
                            throw Ended{};
                        return true;
                    }),
        Ended);
    EXPECT_TRUE(processGone(std::stoi(readFileBytes(dir.file("pid")))));
}

TEST_F(CompilerRunTest, FreePascalNonZeroExitWithoutAnErrorLineSaysWhatItPrinted) {
    fakeCompiler("fpc", "echo \"$@\" > args\necho 'Free Pascal Compiler version 9'\necho 'kaputt'\nexit 3\n");
    const CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.failure, CompilerRun::Failure::none);
    EXPECT_EQ(run.result.line, -1);
    // Neither printed line has the form of an error with a position, so the last one becomes the
    // message and the line stays -1.
    EXPECT_EQ(run.result.message, "kaputt"_cp437);
    EXPECT_EQ(readFileBytes(dir.file("args")), "-Mtp -Un -o~.exe ~.pas\n");
}

TEST_F(CompilerRunTest, ACompilerThatCannotBeStartedReportsTheSystemError) {
    // Without an execute bit the file exists but cannot be started: it counts as configured, and
    // only the run finds out.
    fakeCompiler("tpc", "exit 0\n", false);
    EXPECT_TRUE(compilerConfigured(settings));
    const CompilerRun run = runCompiler(settings, dir.path().string());
    EXPECT_EQ(run.failure, CompilerRun::Failure::notStarted);
    EXPECT_EQ(run.startError, EACCES);
    EXPECT_EQ(run.result.line, -1);
}

TEST_F(CompilerRunTest, ConfiguredMeansAnExistingFileThatIsNoDirectory) {
    EXPECT_FALSE(compilerConfigured(settings));
    settings.Compiler = dir.path().string();
    EXPECT_FALSE(compilerConfigured(settings));
    settings.Compiler = dir.file("fehlt");
    EXPECT_FALSE(compilerConfigured(settings));
}

// Each run in a directory of its own, as the program does it.
CompilerRun compileInFreshDirectory(const Settings& settings, const std::string& text, std::string* output = nullptr) {
    const PrivateDirectory scratch("snibox-test-compile-");
    writeFileBytes(scratch.file("~.pas"), text);
    const CompilerRun run = runCompiler(settings, scratch.path());
    if (output) *output = readFileBytes(scratch.file("~"));
    return run;
}

TEST_F(CompilerRunTest, TheRealFreePascalCompiler) {
    if (::access("/usr/bin/fpc", X_OK) != 0) GTEST_SKIP() << "fpc is not installed";
    settings.Compiler = "/usr/bin/fpc";
    std::string output;
    CompilerRun run = compileInFreshDirectory(settings, "program Gut;\r\nbegin\r\n  WriteLn(1);\r\nend.\r\n", &output);
    EXPECT_EQ(run.result.line, 0) << output;

    run = compileInFreshDirectory(settings, "unit StrUtil;\r\ninterface\r\nimplementation\r\nend.\r\n", &output);
    EXPECT_EQ(run.result.line, 0) << "a unit compiles under the scratch name: " << output;

    std::string text = "program Falsch;\r\nvar i: Integer;\r\nbegin\r\n";
    for (int i = 4; i < 12; ++i) text += "  i := 1;\r\n";
    text += "      Foo;\r\nend.\r\n";
    run = compileInFreshDirectory(settings, text);
    EXPECT_EQ(run.result.line, 12);
    EXPECT_EQ(run.result.column, 7);
    EXPECT_EQ(run.result.message, "Identifier not found \"Foo\""_cp437);
    EXPECT_TRUE(errorInScratchSource(run.result)) << run.result.file;

    // A unit on the unit path with an error of its own: the error names that file.
    writeFileBytes(dir.file("helfer.pas"),
                   "unit Helfer;\r\ninterface\r\nprocedure P;\r\nimplementation\r\n"
                   "procedure P;\r\nbegin\r\n  Unbekannt;\r\nend;\r\nend.\r\n");
    settings.Unit_Pfad = dir.path().string() + ";";
    run = compileInFreshDirectory(settings, "program Nutzer;\r\nuses Helfer;\r\nbegin\r\n  P;\r\nend.\r\n", &output);
    EXPECT_EQ(run.result.line, 7) << output;
    EXPECT_EQ(run.result.column, 3);
    EXPECT_EQ(run.result.file, "helfer.pas");
    EXPECT_FALSE(errorInScratchSource(run.result));
}

}  // namespace
}  // namespace snibox
