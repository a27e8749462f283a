// What saving tells beyond success: an archive of another owner that now belongs to the
// user who saved it, and an archive with other hard links, whose other names would keep
// the old content, which is asked about first ("Nein" is the default).
#include <sys/stat.h>
#include <unistd.h>

#include "archive/archive_reader.h"
#include "platform/file_helpers.h"
#include "shell/shell_test_support.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;

using testing::kNobody;

// The screen without line breaks, so that a text the box wraps is found whole.
std::string joined(std::string screen) {
    // Each frame character is replaced by one space, and the search resumes at the same position
    // because a space cannot match a frame again.
    for (const std::string frame : {"\u2502", "\u2551"})
        for (std::size_t at = screen.find(frame); at != std::string::npos; at = screen.find(frame, at))
            screen.replace(at, frame.size(), " ");
    std::string flat;
    bool space = false;
    // A run of blanks is only remembered here and written as one space when the next visible
    // character comes, so the result neither starts nor ends with a space. "│ gehört  │", a line
    // break and "│ jetzt │" become "gehört jetzt".
    for (char c : screen) {
        const bool blank = c == '\n' || c == ' ' || c == '|';
        if (blank) {
            space = true;
            continue;
        }
        if (space && !flat.empty()) flat += ' ';
        space = false;
        flat += c;
    }
    return flat;
}

// The fixture base is built before the members, so dir already exists when archive takes its path
// from it. The bytes in original are read before the program starts and are the measure for
// whether a save wrote anything.
struct EditedArchive : ProgramFixture {
    std::string archive = dir.file("TEST.SWG");
    std::string original;
    EditedArchive() {
        makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
        original = readFileBytes(archive);
    }
    // Needs the archive open and the list in front: Enter opens the entry, F3 the editor, and
    // Alt+F3 leaves the editor, which stores the text but does not yet save the archive.
    void edit() {
        ui.press("Enter F3");
        ui.type("x");
        ui.press("Alt+F3");
    }
};

TEST(ReplaceReports, SavingAnArchiveOfAnotherOwnerSaysItIsTheUsersNow) {
    EditedArchive f;
    // Root's archive, writable for everyone, in a directory the user may write.
    ASSERT_EQ(::chmod(f.archive.c_str(), 0666), 0);
    testing::giveToUnprivileged(f.dir.path().string());
    // The lambda reports its outcome as a string, and the test compares it outside. Failures carry
    // the screen text, so the reason shows in the comparison.
    const std::string answer = testing::runUnprivileged([&f] {
        f.startWithFirstArchive();
        f.edit();
        f.ui.press("F11 Alt+J");
        // The screen is taken before Enter closes the box; afterwards the message would be gone.
        const std::string shown = joined(f.screen());
        f.ui.press("Enter");
        const bool box = shown.find(
                             "Die Datei TEST.SWG gehört jetzt Ihnen; der bisherige Eigentümer konnte "
                             "nicht erhalten bleiben.") != std::string::npos;
        // Every return yields a std::string, because a lambda without a declared return type must
        // deduce the same type from each of them.
        if (!box) return "no box: " + shown;
        if (f.app->archive().archiveChanged) return std::string("not saved");
        return std::string("ok");
    });
    EXPECT_EQ(answer, "ok");
    struct stat st {};
    ASSERT_EQ(::stat(f.archive.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    // The mask drops the file type bits of st_mode, leaving the permissions: the owner changed,
    // but 0666 was carried over to the new file.
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_NE(readFileBytes(f.archive), f.original);
}

// The counterpart to the other cases: same owner and a single name, so neither message may appear.
// The cleared archiveChanged shows that the save really ran.
TEST(ReplaceReports, SavingAnArchiveOfTheUserSaysNothingMore) {
    EditedArchive f;
    f.startWithFirstArchive();
    f.edit();
    f.ui.press("F11 Alt+J");
    EXPECT_THAT(f.screen(), Not(HasSubstr("gehört jetzt Ihnen")));
    EXPECT_THAT(f.screen(), Not(HasSubstr("weitere Namen")));
    EXPECT_FALSE(f.app->archive().archiveChanged);
}

TEST(ReplaceReports, AHardLinkedArchiveIsSavedOnlyAfterAJa) {
    EditedArchive f;
    const std::string other = f.dir.file("ZWEIT.SWG");
    // The link is made before the program opens the archive, so both names stand for one file
    // until a save puts a new one under TEST.SWG.
    ASSERT_EQ(::link(f.archive.c_str(), other.c_str()), 0);
    f.startWithFirstArchive();
    f.edit();

    // Enter takes the default "Nein": nothing is written, everything stays.
    f.ui.press("F11 Alt+J");
    EXPECT_THAT(joined(f.screen()),
                HasSubstr("TEST.SWG hat weitere Namen (harte Links); die anderen Namen behalten "
                          "den alten Inhalt. Trotzdem speichern?"));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), Not(HasSubstr("weitere Namen")));
    EXPECT_TRUE(f.app->archive().archiveOpen);
    EXPECT_TRUE(f.app->archive().archiveChanged);
    EXPECT_EQ(readFileBytes(f.archive), f.original);
    EXPECT_EQ(readFileBytes(other), f.original);
    EXPECT_FALSE(fileExists(f.dir.file("TEST.bak")));

    // "Ja" saves under this name; the other name keeps the old archive.
    f.ui.press("F11 Alt+J Alt+J");
    EXPECT_FALSE(f.app->archive().archiveChanged);
    EXPECT_NE(readFileBytes(f.archive), f.original);
    // Unchanged bytes here prove that saving replaces the file behind the name; writing into the
    // existing file would have changed both names.
    EXPECT_EQ(readFileBytes(other), f.original);
}

TEST(ReplaceReports, AltXAsksTooAndNeinGoesBackToTheProgram) {
    EditedArchive f;
    const std::string other = f.dir.file("ZWEIT.SWG");
    ASSERT_EQ(::link(f.archive.c_str(), other.c_str()), 0);
    f.startWithFirstArchive();
    f.edit();
    // Alt+X has no save question before the one about the links, so a single Enter is enough to
    // decline and cancel the end.
    f.ui.press("Alt+X");
    EXPECT_THAT(f.screen(), HasSubstr("TEST.SWG hat weitere Namen"));
    f.ui.press("Enter");
    EXPECT_FALSE(f.ui.finished());
    EXPECT_TRUE(f.app->archive().archiveChanged);
    EXPECT_EQ(readFileBytes(f.archive), f.original);
}

}  // namespace
}  // namespace snibox

namespace snibox {
namespace {

TEST(ReplaceReports, ASearchExtendingAnArchiveOfAnotherOwnerSaysItIsTheUsersNow) {
    ProgramFixture f;
    f.makeArchive("A.SWG", {"eine maus\r\n"});
    f.makeArchive("!ZIEL.SWG", {"ziel\r\n"});
    const std::string target = f.dir.file("!ZIEL.SWG");
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    testing::giveToUnprivileged(f.dir.path().string());
    // A.SWG is the open archive and the source of the hit; the file whose owner changes is the
    // search target, which is never opened here.
    f.startArchive = f.dir.file("A.SWG");
    const std::string answer = testing::runUnprivileged([&f] {
        f.start();
        f.ui.press("F7");
        f.ui.type("maus");
        f.ui.press("Tab Down Space Tab Down Enter");  // "Alle Dateien", "Erweiternd"
        // Stopping here keeps the next Enter from landing in some other window and hiding where
        // the road went wrong.
        if (f.screen().find("Zu erweiternde Ziel-Datei") == std::string::npos) return "no dialog: " + f.screen();
        f.ui.press("Enter");  // !ZIEL.SWG comes first
        const std::string shown = f.screen();
        // This screen is not joined, so the searched text stops early enough not to depend on
        // where the box wraps the rest.
        if (shown.find("Die Datei !ZIEL.SWG gehört jetzt") == std::string::npos) return "no box: " + shown;
        return std::string("ok");
    });
    EXPECT_EQ(answer, "ok");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

}  // namespace
}  // namespace snibox
