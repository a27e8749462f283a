// F9 in the whole program with stand-in compilers (shell scripts of the Free Pascal
// dialect), driven through the headless session.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "../shell/shell_test_support.h"
#include "archive/archive_reader.h"
#include "editor/ui/file_source_editor.h"
#include "process_gone.h"

namespace snibox {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// The private directories of the runs go to a directory of the test's own, so that the
// test can see that they are gone again.
class ScratchRoot {
public:
    // The fixture is used only here, to name the directory. Declared after the fixture in the
    // tests, this object is destroyed first, so TMPDIR is back before the fixture is taken down.
    explicit ScratchRoot(const ProgramFixture& f) : path_(f.dir.file("tmp")) {
        fs::create_directory(path_);
        // The old value is copied before setenv, since the pointer from getenv need not stay valid
        // once the variable is changed.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", path_.c_str(), 1);
    }
    // An unset TMPDIR and an empty one are different states, so a variable that was unset is
    // removed again instead of being set to an empty text.
    ~ScratchRoot() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // A copy would restore TMPDIR a second time, and possibly while the other object still needs
    // its own value.
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    const std::string& path() const { return path_; }
    // Throws if the directory itself is gone, so a run may remove what it made below it but not
    // the directory.
    bool empty() const { return fs::is_empty(path_); }

private:
    std::string path_;
    // Stays without a value when TMPDIR was not set at the start.
    std::optional<std::string> old_;
};

// A compiler named "fpc" running the script, which finds the test's directory in $T.
void useCompiler(ProgramFixture& f, const std::string& script, bool executable = true) {
    // The file name matters: the program picks the compiler dialect by it, and "fpc" selects the
    // Free Pascal switches and the reading of lines like "~.pas(2,3) Error: ...".
    const std::string path = f.dir.file("fpc");
    writeFileBytes(path, "#!/bin/sh\nT='" + f.dir.path().string() + "'\n" + script);
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    // Set on the running program, so the helper is called after the start and before F9.
    f.app->settings().Compiler = path;
}

// Finds an error in line 2, column 3 of any text holding "Fehler"; tells the test where it
// ran, with which mode, and what it was given.
void useFakeCompiler(ProgramFixture& f, bool executable = true) {
    // The script uses bare file names, so it finds the source only if the run starts it in the
    // directory that holds "~.pas". The quotes keep the shell from taking the tilde for a home
    // directory. The place (2,3) is fixed, wherever the word stands.
    useCompiler(f,
                "pwd > \"$T/where\"; stat -c %a . > \"$T/mode\"; cp '~.pas' \"$T/seen.pas\"\n"
                "if grep -q Fehler '~.pas'; then\n"
                "  echo 'Compiling ~.pas'; echo '~.pas(2,3) Error: Identifier not found \"Fehler\"'; exit 1\n"
                "fi\necho ok\n",
                executable);
}

// Runs until it is stopped; its number and that of a child it started are in the files
// "pid" and "grandchild" of the test's directory.
void useSlowCompiler(ProgramFixture& f) {
    // The order of the files counts: "pid" gets its final name by the mv, after "grandchild" is
    // written. Once a test sees "pid", both numbers can be read in full. The wait keeps the shell
    // alive as long as its child sleeps.
    useCompiler(f,
                "echo $$ > \"$T/pid.new\"; sleep 60 &\n"
                "echo $! > \"$T/grandchild\"; mv \"$T/pid.new\" \"$T/pid\"\nwait\n");
}

// Lets the program go on until the compiler is up (the slow one) or the run is over.
void awaitFile(ProgramFixture& f, const std::string& name) {
    // Refreshing gives the program its turns while the test waits. After 60 seconds of real time
    // the function returns without a failure of its own, so callers check for the file or use it
    // right after.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(f.dir.file(name)) && std::chrono::steady_clock::now() < limit) f.ui.refresh();
}
// Takes the running line on the screen as the sign of a run, so it returns at once if that line is
// not shown. On a timeout it returns silently too, and the caller's next check of the screen
// fails.
void awaitEndOfRun(ProgramFixture& f) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (f.ui.contains("Compiler läuft") && std::chrono::steady_clock::now() < limit) f.ui.refresh();
}

// The file must exist and begin with a number, or stoi throws; the line end that echo writes after
// the number is ignored.
bool processGone(const std::string& pidFile) { return testing::processGone(std::stoi(readFileBytes(pidFile))); }

// Looks at the first entry only and masks out the other flags. A result of 0 means neither
// compiled nor failed, even if the entry is marked as edited.
std::uint8_t compileFlags(ProgramFixture& f) {
    return f.app->archive().entryIndex[0].header.flags() & (efCompiled | efCompileFailed);
}

// symlink_status looks at the name itself and does not follow a link, so a link whose target is
// missing would also count as a leftover.
void expectNoScratchFilesHere(ProgramFixture& f) {
    for (const char* name : {"~", "~.pas", "~.exe", "~.o", "~.BAK"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(f.dir.file(name)))) << name << " in the working directory";
}

// No compiler is set here, so F9 leads to the hint box and neither flag is touched.
TEST(Compile, WithoutACompilerNothingHappensButTheHint) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\nend.\r\n"});
    f.startWithFirstArchive();
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Zuerst muß mit Optionen"));
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), 0);
    expectNoScratchFilesHere(f);
}

// Two runs on one entry: the first must set the failed flag, the second must replace it.
// compileFlags is compared for equality, so a leftover failed flag beside efCompiled would fail
// the test.
TEST(Compile, AnErrorPutsTheCursorThereAndALaterGoodRunTurnsTheQuestionMarkIntoC) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    const std::string text = "program A;\r\n  Fehler;\r\nend.\r\n";
    f.makeArchive("TEST.SWG", {text});
    f.startWithFirstArchive();
    useFakeCompiler(f);
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile 2:"));
    EXPECT_TRUE(f.ui.contains("Identifier not found \"Fehler\""));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("seen.pas")), text) << "the text as held, without a header";
    const FileSourceEditor& editor = f.app->viewerEditor();
    // The compiler counts from 1 and the editor from 0, so the reported place (2,3) is y 1 and x
    // 2.
    EXPECT_EQ(editor.curPos().y, 1);
    EXPECT_EQ(editor.curPos().x, 2);
    EXPECT_TRUE(editor.fileName.empty());
    EXPECT_TRUE(f.ui.contains("Flags: ?")) << "the viewer shows the entry with its new flag";
    EXPECT_EQ(compileFlags(f), efCompileFailed);
    // Setting the flag alone counts as a change of the archive, though the text is the same.
    EXPECT_TRUE(f.app->archive().archiveChanged);

    // The compiler ran in a directory of the run's own, private, gone after the run.
    std::string where = readFileBytes(f.dir.file("where"));
    where.pop_back();
    // The line end written by pwd has been cut off above. The parent must be the directory TMPDIR
    // names, which shows that the run follows the variable.
    EXPECT_EQ(fs::path(where).parent_path().string(), scratch.path());
    EXPECT_THAT(fs::path(where).filename().string(), HasSubstr("snibox-compile-"));
    // Only the owner may enter or read the directory. The script took the mode while it ran, since
    // the directory is gone by now.
    EXPECT_EQ(readFileBytes(f.dir.file("mode")), "700\n");
    EXPECT_TRUE(scratch.empty());
    expectNoScratchFilesHere(f);

    // The same path now holds a script that reports no error and ends with 0. No chmod follows, so
    // the test counts on the file keeping its executable mode.
    writeFileBytes(f.app->settings().Compiler, "#!/bin/sh\necho fertig\n");
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzung fehlerfrei"));
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), efCompiled);
    EXPECT_TRUE(f.ui.contains("Flags: C"));
    EXPECT_TRUE(scratch.empty());
}

// The copy the compiler saw must hold the typed text, so the edit is stored before the run starts.
TEST(Compile, FromEditorModeTheEditedTextIsStoredCompiledAndTheEditorComesBack) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin end.\r\n"});
    f.startWithFirstArchive();
    useFakeCompiler(f);
    f.ui.press("F3");
    f.ui.type("{Fehler}");
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile 2:"));
    f.ui.press("Enter");
    EXPECT_EQ(readFileBytes(f.dir.file("seen.pas")), "{Fehler}program A;\r\nbegin end.\r\n");
    EXPECT_TRUE(f.app->editorMode());
    const EntryRecord& entry = f.app->archive().entryIndex[0];
    EXPECT_TRUE(hasFlag(entry, efEdited));
    EXPECT_TRUE(hasFlag(entry, efCompileFailed));
}

// The error names a file other than the scratch source, so its line must not move the cursor,
// although the entry still counts as failed.
TEST(Compile, AnErrorInAnotherFileNamesItAndLeavesTheCursorWhereItWas) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nuses Helfer;\r\nbegin\r\n  P;\r\nend.\r\n"});
    f.startWithFirstArchive();
    // As fpc reports an error in a unit it found on the unit path.
    useCompiler(f,
                "echo 'Compiling ~.pas'; echo 'Compiling /units/helfer.pas'\n"
                "echo 'helfer.pas(7,3) Error: Identifier not found \"Unbekannt\"'\n"
                "echo 'helfer.pas(10) Fatal: There were 1 errors compiling module, stopping'; exit 1\n");
    // From the top left, two steps down and one to the right give y 2 and x 1, the place expected
    // again after the run.
    f.ui.press("F3 Down Down Right");
    ASSERT_TRUE(f.app->editorMode());
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile 7 der")) << f.screen();
    EXPECT_TRUE(f.ui.contains("helfer.pas")) << f.screen();
    EXPECT_TRUE(f.ui.contains("Identifier not found \"Unbekannt\""));
    f.ui.press("Enter");
    const FileSourceEditor& editor = f.app->viewerEditor();
    EXPECT_EQ(editor.curPos().y, 2) << "line 7 of another file is no place in this text";
    EXPECT_EQ(editor.curPos().x, 1);
    EXPECT_TRUE(f.app->editorMode());
    EXPECT_EQ(compileFlags(f), efCompileFailed) << "the text did not compile";
}

TEST(Compile, TheRealFreePascalCompilerMarksEntriesAndNamesAUnitWithAnError) {
    if (::access("/usr/bin/fpc", X_OK) != 0) GTEST_SKIP() << "fpc is not installed";
    ProgramFixture f;
    const ScratchRoot scratch(f);
    fs::create_directory(f.dir.file("units"));
    writeFileBytes(f.dir.file("units/helfer.pas"),
                   "unit Helfer;\r\ninterface\r\nprocedure P;\r\nimplementation\r\n"
                   "procedure P;\r\nbegin\r\n  Unbekannt;\r\nend;\r\nend.\r\n");
    f.makeArchive("TEST.SWG",
                  {"program Gut;\r\nbegin\r\n  WriteLn(1);\r\nend.\r\n",
                   "program Nutzer;\r\nuses Helfer;\r\nbegin\r\n  P;\r\nend.\r\n"});
    f.startWithFirstArchive();
    f.app->settings().Compiler = "/usr/bin/fpc";
    // The path ends in a semicolon, and the empty part behind it must not become a directory
    // switch.
    f.app->settings().Unit_Pfad = f.dir.file("units") + ";";
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzung fehlerfrei")) << f.screen();
    f.ui.press("Enter");
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[0], efCompiled));

    // Down moves on to the second entry, which uses the unit. The unit's seventh line holds the
    // unknown name, so both the line and the file in the box come from the unit.
    f.ui.press("Down F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile 7 der")) << f.screen();
    EXPECT_TRUE(f.ui.contains("helfer.pas")) << f.screen();
    EXPECT_TRUE(f.ui.contains("Identifier not found \"Unbekannt\"")) << f.screen();
    f.ui.press("Enter");
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[1], efCompileFailed));
    EXPECT_EQ(f.app->viewerEditor().curPos().y, 0) << "no place in this text";
    EXPECT_TRUE(scratch.empty());
    expectNoScratchFilesHere(f);
}

// The script lacks the executable bit, so the start fails with "permission denied", which is error
// 13 on Linux. Two boxes follow one another, first the system error and then the compile error
// with line -1, and each needs its own Enter.
TEST(Compile, ACompilerThatCannotStartReportsTheSystemErrorThenLineMinusOne) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nend.\r\n"});
    f.startWithFirstArchive();
    useFakeCompiler(f, false);
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Sorry, Dos Fehler # 13 :-("));
    f.ui.press("Enter");
    EXPECT_TRUE(f.ui.contains("Übersetzungsfehler in Zeile -1:"));
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), efCompileFailed);
    // Line -1 is no place in the text, so the cursor stays in the first line.
    EXPECT_EQ(f.app->viewerEditor().curPos().y, 0);
    EXPECT_TRUE(scratch.empty());
}

// TMPDIR points to a directory that does not exist, so the run fails before a compiler is started.
// There is nothing to wait for, and the box is there right after F9.
TEST(Compile, WithoutAPlaceForThePrivateDirectoryTheBoxSaysWhyAndNothingChanges) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin end.\r\n"});
    f.startWithFirstArchive();
    useFakeCompiler(f);
    // This lies inside the scratch directory but is never created. Changing TMPDIR again does no
    // harm to the restoring, because ScratchRoot kept the value from before the test.
    const std::string missing = f.dir.file("tmp/fehlt");
    ::setenv("TMPDIR", missing.c_str(), 1);
    f.ui.press("F3");
    f.ui.type("{x}");
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("fehlt")) << f.screen();
    f.ui.press("Enter");
    EXPECT_FALSE(fs::exists(f.dir.file("seen.pas"))) << "the compiler did not run";
    EXPECT_TRUE(f.app->editorMode()) << "the editor stays as it was";
    EXPECT_EQ(f.app->viewerEditor().text(), "{x}program A;\r\nbegin end.\r\n");
    EXPECT_EQ(compileFlags(f), 0);
    expectNoScratchFilesHere(f);
}

// A stopped run must leave three things right: no process, no private directory and no compile
// flag. The edit made before it is still stored.
TEST(Compile, TheRunCountsItsSecondsAndEscStopsItWithoutMarkingTheEntry) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin end.\r\n"});
    f.startWithFirstArchive();
    useSlowCompiler(f);
    f.ui.press("F3");
    f.ui.type("{x}");
    f.ui.press("F9");
    EXPECT_TRUE(f.ui.contains("Compiler läuft ... 0 s   (Esc bricht ab)")) << f.screen();
    awaitFile(f, "pid");
    ASSERT_TRUE(fs::exists(f.dir.file("pid")));
    // This moves the session's clock, so the test need not sleep. The count must be exactly 3, so
    // the real time spent waiting for the file must not be added to it.
    f.ui.advance(std::chrono::milliseconds(3000));
    EXPECT_TRUE(f.ui.contains("Compiler läuft ... 3 s")) << f.screen();
    // A letter and Enter would change the text if they were kept for the editor; the comparison of
    // the text further down shows that they were dropped.
    f.ui.press("x Enter");
    EXPECT_TRUE(f.ui.contains("Compiler läuft ... 3 s")) << "other keys wait for nobody";

    f.ui.press("Esc");
    EXPECT_TRUE(f.ui.contains("Übersetzung abgebrochen")) << f.screen();
    EXPECT_FALSE(f.ui.contains("Compiler läuft"));
    EXPECT_TRUE(processGone(f.dir.file("pid")));
    // Stopping only the shell would leave its sleeping child behind, so the child is checked by
    // its own number.
    EXPECT_TRUE(processGone(f.dir.file("grandchild")));
    EXPECT_TRUE(scratch.empty());
    f.ui.press("Enter");
    EXPECT_TRUE(f.app->editorMode()) << "the editor comes back";
    EXPECT_EQ(f.app->viewerEditor().text(), "{x}program A;\r\nbegin end.\r\n") << "the keys went nowhere";
    const EntryRecord& entry = f.app->archive().entryIndex[0];
    // The text is stored when F9 is pressed, so the entry counts as edited although the run was
    // stopped.
    EXPECT_TRUE(hasFlag(entry, efEdited));
    EXPECT_EQ(compileFlags(f), 0) << "nothing is known about the text";
}

// Reads the archive from disk through a state of its own, independent of the program under test.
// The buffers are declared before the state that refers to them, and the text is copied out before
// the archive is discarded. If opening fails, the returned words match no expected text, so the
// comparison fails visibly.
std::string firstTextOf(const std::string& path) {
    EntryBuffers buffers;
    ArchiveEvents quiet;
    ArchiveState state(buffers, quiet);
    state.setArchivePath(path);
    if (!openArchive(state, 0).ok()) return "<not opened>";
    std::string text(reinterpret_cast<const char*>(buffers.text.data()), state.textLength);
    discardArchive(state);
    return text;
}

// The end must come while the compiler is at work, so the test waits for "pid" and checks the
// running line before it ends the session.
TEST(Compile, AnEndFromOutsideDuringTheRunStopsTheCompilerAndEndsAsUsual) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin end.\r\n"});
    f.startCatchingTheEnd();
    f.ui.press("Enter");
    useSlowCompiler(f);
    f.ui.press("F3");
    f.ui.type("{vor dem Ende} ");
    f.ui.press("F9");
    awaitFile(f, "pid");
    ASSERT_TRUE(f.ui.contains("Compiler läuft"));

    f.endFromOutside();
    ASSERT_TRUE(f.ui.finished());
    EXPECT_TRUE(f.endedFromOutside);
    EXPECT_TRUE(processGone(f.dir.file("pid")));
    EXPECT_TRUE(processGone(f.dir.file("grandchild")));
    EXPECT_TRUE(scratch.empty());
    // Read from the file after the program has finished, so text that was only held in memory
    // would not pass.
    EXPECT_EQ(firstTextOf(f.dir.file("TEST.SWG")), "{vor dem Ende} program A;\r\nbegin end.\r\n")
        << "the edit was saved at the end";
}

// The links are made before the start, so the whole session is covered, from start to exit. Had
// the compiler run in the working directory, its write to "~.exe" would have gone through the link
// into victim.txt.
TEST(Compile, LinksPlantedInTheWorkingDirectoryAreNeitherFollowedNorRemoved) {
    ProgramFixture f;
    const ScratchRoot scratch(f);
    f.makeArchive("TEST.SWG", {"program A;\r\nbegin end.\r\n"});
    writeFileBytes(f.dir.file("victim.txt"), "nicht anfassen");
    const char* planted[] = {"~", "~.pas", "~.exe", "~.o", "~.BAK"};
    for (const char* name : planted) fs::create_symlink("victim.txt", f.dir.file(name));
    f.startWithFirstArchive();
    // Writes every product a compiler may make where it runs.
    useCompiler(f, "for n in '~.exe' '~.o' '~.ppu'; do echo produkt > \"$n\"; done; echo fertig\n");
    f.ui.press("F9");
    awaitEndOfRun(f);
    EXPECT_TRUE(f.ui.contains("Übersetzung fehlerfrei")) << f.screen();
    f.ui.press("Enter");
    EXPECT_EQ(compileFlags(f), efCompiled);
    f.ui.press("Alt+X");
    // The new compile flag can bring up the question about saving; it is answered with no, as the
    // test needs only the end of the program.
    if (f.ui.contains("speichern?")) f.ui.press("Alt+N");
    ASSERT_TRUE(f.ui.finished());
    EXPECT_EQ(readFileBytes(f.dir.file("victim.txt")), "nicht anfassen");
    for (const char* name : planted) EXPECT_TRUE(fs::is_symlink(f.dir.file(name))) << name << " is the user's";
    // The products were written into the private directory and must vanish with it.
    EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace snibox
