// The question after a crash: a journal a killed run left for the archive being opened is
// offered back ("Ja" takes the changes up unsaved, "Nein" keeps it aside), and one whose
// archive changed on disk since is never taken up.
#include "shell/shell_test_support.h"

#include "archive/archive_operations.h"
#include "platform/file_helpers.h"
#include "program/command_ids.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;

const std::string kText1 = "program Eins;\r\nbegin\r\nend.\r\n";
const std::string kText2 = "program Zwei;\r\nbegin\r\nend.\r\n";
const std::string kEdited = "program Gerettet;\r\nend.\r\n";

// A run of the archive core that edits entry 1, renames the archive and is then killed:
// its state goes without closing anything.
void crashedRun(ProgramFixture& f) {
    EntryBuffers buffers;
    ArchiveEvents quiet;
    ArchiveState state(buffers, quiet);
    state.setWorkingFilePath(f.dir.file(kWorkingFileName));
    state.setArchivePath(f.dir.file("TEST.SWG"));
    ASSERT_TRUE(openArchive(state, 0).ok());
    std::copy(kEdited.begin(), kEdited.end(), buffers.text.begin());
    ASSERT_TRUE(storeEditedText(state, 0, static_cast<std::uint16_t>(kEdited.size())).ok());
    changeArchiveSubject(state, Cp437Text("Nach dem Absturz"));
}

struct Recovery : ::testing::Test {
    ProgramFixture f;
    std::string archiveBefore;
    void SetUp() override {
        f.makeArchive("TEST.SWG", {kText1, kText2});
        archiveBefore = readFileBytes(f.dir.file("TEST.SWG"));
        crashedRun(f);
        ASSERT_TRUE(fileExists(f.dir.file("~neu~.jnl")));
        f.startArchive = f.dir.file("TEST.SWG");
    }
};

TEST_F(Recovery, JaBringsTheChangesBackUnsavedAndSavingEndsTheJournal) {
    f.start();
    EXPECT_THAT(f.screen(), HasSubstr("Ungesicherte Änderungen vom "));
    EXPECT_THAT(f.screen(), HasSubstr("wiederherstellen?"));
    f.ui.press("Alt+J");
    EXPECT_TRUE(f.app->archive().archiveChanged);
    EXPECT_TRUE(f.app->commandEnabled(shell::cmSaveChanges));
    EXPECT_EQ(f.app->archive().archiveSubject.bytes(), "Nach dem Absturz");
    EXPECT_THAT(f.screen(), HasSubstr("Nach dem Absturz"));
    EXPECT_EQ(readFileBytes(f.dir.file("TEST.SWG")), archiveBefore);

    f.ui.press("F11");
    f.ui.press("Alt+J");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_FALSE(fileExists(f.dir.file("~neu~.jnl")));
    f.ui.press("Alt+X");
    EXPECT_TRUE(f.ui.finished());
    EXPECT_FALSE(fileExists(f.dir.file(kWorkingFileName)));
    EntryBuffers buffers;
    ArchiveEvents quiet;
    ArchiveState saved(buffers, quiet);
    saved.setArchivePath(f.dir.file("TEST.SWG"));
    ASSERT_TRUE(openArchive(saved, 0).ok());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffers.text.data()), saved.textLength), kEdited);
    EXPECT_EQ(saved.archiveSubject.bytes(), "Nach dem Absturz");
    discardArchive(saved);
}

TEST_F(Recovery, NeinKeepsTheJournalAsideAndStartsClean) {
    f.start();
    f.ui.press("Alt+N");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_FALSE(fileExists(f.dir.file("~neu~.jnl")));
    EXPECT_TRUE(fileExists(f.dir.file("~neu~-nicht-wiederhergestellt.jnl")));
    EXPECT_TRUE(fileExists(f.dir.file("~neu~-nicht-wiederhergestellt.$$$")));
    f.ui.press("Alt+X");
    EXPECT_TRUE(f.ui.finished());
    EXPECT_EQ(readFileBytes(f.dir.file("TEST.SWG")), archiveBefore);
    EXPECT_TRUE(fileExists(f.dir.file("~neu~-nicht-wiederhergestellt.jnl")));
}

TEST_F(Recovery, AJournalOfAnArchiveChangedOnDiskSinceIsNotOfferedButKeptAside) {
    // Another program rewrote the archive meanwhile (the same bytes, a new file).
    deleteIfExists(f.dir.file("TEST.SWG"));
    testing::writeFileBytes(f.dir.file("TEST.SWG"), archiveBefore);
    f.start();
    EXPECT_THAT(f.screen(), Not(HasSubstr("wiederherstellen?")));
    EXPECT_THAT(f.screen(), HasSubstr("TEST.SWG wurde nach den"));
    EXPECT_THAT(f.screen(), HasSubstr("~neu~-nicht-wiederhergestellt.jnl"));
    f.ui.press("Enter");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_FALSE(fileExists(f.dir.file("~neu~.jnl")));
    EXPECT_TRUE(fileExists(f.dir.file("~neu~-nicht-wiederhergestellt.jnl")));
}

}  // namespace
}  // namespace snibox
