// Nothing typed or saved is lost when saving cannot work: a blocked or read-only
// directory, an archive removed or overwritten behind the program's back, a failed save
// at Alt+X, and the end from outside (SIGTERM, hang-up) where nobody can answer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "archive/archive_reader.h"
#include "platform/file_helpers.h"
#include "program/command_ids.h"
#include "shell/shell_test_support.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

// Typing "x" at the start of the first text gives "xprogram A;\r\n", the value the tests below
// look for; the second entry stays untouched.
const std::vector<std::string> kTexts = {"program A;\r\n", "program B;\r\n"};

// The first text of an archive file, opened afresh.
std::string firstTextOf(const std::string& path) {
    // Buffers and state of its own keep this reading apart from the running program, so the result
    // comes from the file on disk.
    EntryBuffers buffers;
    ArchiveEvents quiet;
    ArchiveState state(buffers, quiet);
    state.setArchivePath(path);
    // The marker equals no expected text, so an archive that cannot be opened fails the caller's
    // comparison with a readable reason.
    if (!openArchive(state, 0).ok()) return "<not opened>";
    // The length comes from textLength, not from a terminator, and the text is copied out before
    // the state is discarded.
    std::string text(reinterpret_cast<const char*>(buffers.text.data()), state.textLength);
    discardArchive(state);
    return text;
}

// The program with entry 1 edited ("x" typed in front) and stored in the working file.
struct EditedProgram : ProgramFixture {
    std::string original;
    std::string archive = dir.file("TEST.SWG");
    EditedProgram() {
        makeArchive("TEST.SWG", kTexts);
        original = readFileBytes(archive);
    }
    void edit() {
        ui.press("Enter F3");
        ui.type("x");
        ui.press("Alt+F3");
    }
    // Saving first builds its new archive as TEST.$$$; a directory of that name makes this fail,
    // for root too, which permission bits would not.
    void block() { ASSERT_EQ(::mkdir(dir.file("TEST.$$$").c_str(), 0755), 0); }
    // The directory must still be empty, since remove does not delete a filled one but throws.
    void unblock() { std::filesystem::remove(dir.file("TEST.$$$")); }
    // Call it with the message box closed and entry 1 in the viewer, as it reads the flags from
    // the header line and the text from the screen. It checks both the state in memory and the
    // working file, since a later save needs both.
    void expectEverythingKept() {
        EXPECT_FALSE(ui.finished());
        EXPECT_TRUE(app->archive().archiveOpen);
        EXPECT_TRUE(app->archive().archiveChanged);
        EXPECT_TRUE(app->commandEnabled(shell::cmSaveChanges));
        EXPECT_TRUE(fileExists(dir.file(kWorkingFileName)));
        EXPECT_THAT(ui.line(2), HasSubstr("Flags: E"));
        EXPECT_THAT(screen(), HasSubstr("xprogram A;"));
    }
    // Started as the tests below want it: the end caught, the first archive open.
    void startAndOpen() {
        startCatchingTheEnd();
        ui.press("Enter");
    }
    // The assertion only leaves this helper, so a test goes on after a failure here.
    void terminate() {
        endFromOutside();
        ASSERT_TRUE(ui.finished());
    }
};

TEST(SaveFailure, F11KeepsEverythingSaysWhyAndTheNextTrySaves) {
    EditedProgram f;
    f.startWithFirstArchive();
    f.edit();
    f.block();
    f.ui.press("F11 Alt+J");
    EXPECT_THAT(f.screen(), HasSubstr("konnten leider nicht"));
    EXPECT_THAT(f.screen(), HasSubstr("(TEST.$$$)."));
    EXPECT_THAT(f.screen(), HasSubstr("Alle Änderungen bleiben erhalten."));
    f.ui.press("Enter");
    f.expectEverythingKept();
    EXPECT_EQ(readFileBytes(f.archive), f.original);
    // No backup may exist after the failed try: it appears only with a save that succeeds, as the
    // second half shows, and then holds the original bytes.
    EXPECT_FALSE(fileExists(f.dir.file("TEST.bak")));

    f.unblock();
    f.ui.press("F11 Alt+J");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_EQ(readFileBytes(f.dir.file("TEST.bak")), f.original);
    EXPECT_EQ(firstTextOf(f.archive), "xprogram A;\r\n");
}

TEST(SaveFailure, F11InAReadOnlyDirectoryNamesTheReason) {
    // Permission bits do not stop root: the whole road runs as an ordinary user.
    const std::string answer = testing::runUnprivileged([] {
        // The fixture is built inside the lambda, so its directory belongs to the ordinary user,
        // who may then change its permissions.
        EditedProgram f;
        f.startWithFirstArchive();
        f.edit();
        ::chmod(f.dir.path().c_str(), 0555);
        // The directory is read-only just around this save. Opening and editing before it need to
        // create files, and the cleanup after it needs to delete them.
        f.ui.press("F11 Alt+J");
        const std::string shown = f.screen();
        ::chmod(f.dir.path().c_str(), 0755);
        f.ui.press("Enter");
        // The findings are strung together as text, so one comparison outside shows which of the
        // three parts went wrong.
        std::string seen = shown.find("Berechtigung (TEST.$$$)") != std::string::npos ? "reason" : "no reason:" + shown;
        const bool kept = !f.ui.finished() && f.app->archive().archiveOpen && f.app->archive().archiveChanged &&
                          f.app->commandEnabled(shell::cmSaveChanges) && fileExists(f.dir.file(kWorkingFileName)) &&
                          f.screen().find("xprogram A;") != std::string::npos;
        seen += kept ? ", kept" : ", lost";
        seen += readFileBytes(f.archive) == f.original ? ", original" : ", overwritten";
        return seen;
    });
    EXPECT_EQ(answer, "reason, kept, original");
}

TEST(SaveFailure, AnArchiveOverwrittenInPlaceIsNotSavedOver) {
    EditedProgram f;
    // The name sorts behind TEST.SWG, so the first archive of the load dialog remains the one to
    // be edited.
    f.makeArchive("ZFREMD.SWG", {"fremd 1", "fremd 2", "fremd 3"}, "Fremd");
    f.startWithFirstArchive();
    f.edit();
    const std::string foreign = readFileBytes(f.dir.file("ZFREMD.SWG"));
    // Truncating and rewriting keeps the same file under the name, unlike a rename, so the change
    // has to be noticed without a new file appearing.
    const int fd = ::open(f.archive.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, foreign.data(), foreign.size()), static_cast<ssize_t>(foreign.size()));
    ::close(fd);
    f.ui.press("F11 Alt+J");
    EXPECT_THAT(f.screen(), HasSubstr("außerhalb von Snibox"));
    f.ui.press("Enter");
    f.expectEverythingKept();
    EXPECT_EQ(readFileBytes(f.archive), foreign);
    EXPECT_FALSE(fileExists(f.dir.file("TEST.bak")));
}

// With the old file gone there is nothing to overwrite or back up, so the save goes through and
// only adds a message.
TEST(SaveFailure, AnArchiveRemovedIsSavedAnewWithoutBackupAndSaidSo) {
    EditedProgram f;
    f.startWithFirstArchive();
    f.edit();
    std::filesystem::remove(f.archive);
    f.ui.press("F11 Alt+J");
    EXPECT_THAT(f.screen(), HasSubstr("war nicht mehr vorhanden"));
    f.ui.press("Enter");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_FALSE(fileExists(f.dir.file("TEST.bak")));
    EXPECT_EQ(firstTextOf(f.archive), "xprogram A;\r\n");
}

TEST(SaveFailure, LoadingAnotherArchiveWaitsUntilTheChangesAreSaved) {
    EditedProgram f;
    f.makeArchive("ZWEI.SWG", {"program Z;\r\n"});
    f.startWithFirstArchive();
    f.edit();
    f.block();
    f.ui.press("F6");
    EXPECT_THAT(f.screen(), HasSubstr("ZWEI.SWG"));
    // The line break confirms the typed name. The save of the open archive comes before the
    // switch, and its failure leaves the old archive open.
    f.ui.type("ZWEI.SWG\n");
    EXPECT_THAT(f.screen(), HasSubstr("Alle Änderungen bleiben erhalten."));
    f.ui.press("Enter");
    EXPECT_EQ(f.app->archive().archivePath, f.archive);
    f.expectEverythingKept();
}

TEST(SaveFailure, AltXAsksJaGoesBackWithEverythingNeinEndsWithoutSaving) {
    // Each answer gets a fresh program and directory. "Ja" returns to the program, where a second
    // Alt+X saves once the block is gone; "Nein" ends at once with the archive as it was.
    for (const bool back : {true, false}) {
        EditedProgram f;
        f.startWithFirstArchive();
        f.edit();
        f.block();
        f.ui.press("Alt+X");
        EXPECT_THAT(f.screen(), HasSubstr("Speichern nicht möglich"));
        EXPECT_THAT(f.screen(), HasSubstr("Nein: ohne Speichern"));
        if (back) {
            f.ui.press("Alt+J");
            f.expectEverythingKept();
            f.unblock();
            f.ui.press("Alt+X");
            EXPECT_TRUE(f.ui.finished());
            EXPECT_EQ(firstTextOf(f.archive), "xprogram A;\r\n");
        } else {
            f.ui.press("Alt+N");
            EXPECT_TRUE(f.ui.finished());
            EXPECT_EQ(readFileBytes(f.archive), f.original);
        }
        // Both ways out write the settings and remove the working file, even where the changes
        // were given up.
        EXPECT_TRUE(fileExists(f.dir.file("snibox.ini")));
        EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName)));
    }
}

TEST(SaveFailure, AltXAfterAChangeOutsideCanRescueTheChangesAndLeavesTheArchiveAlone) {
    EditedProgram f;
    f.makeArchive("ZFREMD.SWG", {"fremd 1", "fremd 2", "fremd 3"}, "Fremd");
    f.startWithFirstArchive();
    f.edit();
    // Another program puts its own archive in the place of ours, as saving does.
    std::filesystem::rename(f.dir.file("ZFREMD.SWG"), f.archive);
    // Read after the rename, so these are the foreign bytes now standing under the archive's own
    // name.
    const std::string foreign = readFileBytes(f.archive);
    f.ui.press("Alt+X");
    EXPECT_THAT(f.screen(), HasSubstr("außerhalb von Snibox geändert"));
    EXPECT_THAT(f.screen(), HasSubstr("Retten: alles in TEST-gerettet.SWG"));
    f.ui.press("Alt+R");
    const std::string recovery = f.dir.file("TEST-gerettet.SWG");
    EXPECT_THAT(f.screen(), HasSubstr("Die Änderungen stehen in"));
    // The program ends only after the message naming the rescue file has been closed.
    f.ui.press("Enter");
    EXPECT_TRUE(f.ui.finished());
    EXPECT_EQ(readFileBytes(f.archive), foreign);
    EXPECT_FALSE(fileExists(f.dir.file("TEST.bak")));
    EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName)));
    // The rescue is a whole archive: the edited entry and the one left as it was.
    EntryBuffers buffers;
    ArchiveEvents quiet;
    ArchiveState rescued(buffers, quiet);
    rescued.setArchivePath(recovery);
    ASSERT_TRUE(openArchive(rescued, 0).ok());
    ASSERT_EQ(rescued.entryIndex.size(), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffers.text.data()), rescued.textLength), "xprogram A;\r\n");
    // Going to entry 2 fills the same buffers again, so the first text had to be compared before
    // this.
    EXPECT_TRUE(goToEntry(rescued, std::uint16_t{2}).messages.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffers.text.data()), rescued.textLength), "program B;\r\n");
    // "Testarchiv" has ten characters; only that beginning is compared, whatever follows it in the
    // subject.
    EXPECT_EQ(rescued.archiveSubject.bytes().substr(0, 10), "Testarchiv");
    discardArchive(rescued);
}

TEST(SaveFailure, AnEndFromOutsideLeavesTheNewArchiveUnderARecoveryNameAndSaysSo) {
    EditedProgram f;
    f.startAndOpen();
    f.edit();
    f.block();
    f.terminate();
    const std::string recovery = f.dir.file("TEST-gerettet.SWG");
    // An assertion, because the next lines read notes[0], which must exist.
    ASSERT_EQ(f.ended.notes.size(), 1u);
    EXPECT_THAT(f.ended.notes[0], HasSubstr("konnte nicht gespeichert werden"));
    EXPECT_THAT(f.ended.notes[0], HasSubstr(recovery));
    EXPECT_NE(f.ended.exitCode(), 0);
    EXPECT_EQ(firstTextOf(recovery), "xprogram A;\r\n");
    EXPECT_EQ(readFileBytes(f.archive), f.original);
}

TEST(SaveFailure, AnEndFromOutsideWithAnUnstorableTextPutsItInAFileOfItsOwn) {
    EditedProgram f;
    f.startAndOpen();
    // The temporary file "Editor" cannot be made: a directory with something in it holds
    // its name.
    std::filesystem::create_directories(f.dir.file("Editor/inside"));
    // The editor is not left with Alt+F3, so the typed text is still only in memory when the end
    // comes. It cannot go through the temporary file and is written out whole: "getippt " before
    // "program A;\r\n".
    f.ui.press("Enter F3");
    f.ui.type("getippt ");
    f.terminate();
    const std::string rescued = f.dir.file("snibox-Eintrag-1.txt");
    ASSERT_EQ(f.ended.notes.size(), 1u);
    EXPECT_THAT(f.ended.notes[0], HasSubstr(rescued));
    EXPECT_NE(f.ended.exitCode(), 0);
    EXPECT_EQ(readFileBytes(rescued), "getippt program A;\r\n");
    EXPECT_EQ(readFileBytes(f.archive), f.original);
}

// The counterpart to the two cases above: with nothing in the way the end saves into the archive
// itself, leaves no note and exits with 0.
TEST(SaveFailure, AnEndFromOutsideThatSavesSaysNothing) {
    EditedProgram f;
    f.startAndOpen();
    f.edit();
    f.terminate();
    EXPECT_TRUE(f.ended.notes.empty());
    EXPECT_EQ(f.ended.exitCode(), 0);
    EXPECT_EQ(firstTextOf(f.archive), "xprogram A;\r\n");
}

TEST(EditorWorkFile, ALeftoverFromAKilledRunBecomesNoBackup) {
    EditedProgram f;
    // Planted before the start under the name the editor uses for its temporary file. Storing the
    // edit has to replace it without keeping a copy, and leaves no file of that name behind.
    writeFileBytes(f.dir.file("Editor"), "von einem abgebrochenen Lauf");
    f.startWithFirstArchive();
    f.edit();
    EXPECT_THAT(f.ui.line(2), HasSubstr("Flags: E"));
    EXPECT_FALSE(fileExists(f.dir.file("Editor.BAK")));
    EXPECT_FALSE(fileExists(f.dir.file("Editor")));
}

}  // namespace
}  // namespace snibox
