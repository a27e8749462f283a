// Copying entries into another archive (Strg+F2) tells what the rewritten target could
// not keep, and asks first when the target has other hard links.
#include <sys/stat.h>
#include <unistd.h>

#include "../shell/shell_test_support.h"

#include "archive/archive_reader.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;

using testing::kNobody;

std::size_t entriesIn(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    return scanArchive(file).entries.size();
}

// QUELLE.SWG is open; ZIEL.SWG lies beside it.
struct CopyTarget : ProgramFixture {
    std::string target = dir.file("ZIEL.SWG");
    std::string original;
    CopyTarget() {
        makeArchive("QUELLE.SWG", {"eins", "zwei"}, "Quelle");
        makeArchive("ZIEL.SWG", {"ziel"}, "Ziel");
        original = readFileBytes(target);
    }
};

TEST(CopyReplaceReports, AHardLinkedTargetGetsTheEntriesOnlyAfterAJa) {
    CopyTarget f;
    const std::string other = f.dir.file("ZWEIT.SWG");
    ASSERT_EQ(::link(f.target.c_str(), other.c_str()), 0);
    f.startWithFirstArchive();

    f.ui.press("Ctrl+F2 Down Enter");  // ZIEL.SWG
    EXPECT_THAT(f.screen(), HasSubstr("ZIEL.SWG hat weitere Namen"));
    EXPECT_THAT(f.screen(), HasSubstr("Trotzdem speichern?"));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), Not(HasSubstr("weitere Namen")));
    EXPECT_EQ(readFileBytes(f.target), f.original);
    EXPECT_EQ(readFileBytes(other), f.original);

    f.ui.press("Ctrl+F2 Down Enter Alt+J");
    EXPECT_EQ(entriesIn(f.target), 2u);
    EXPECT_EQ(readFileBytes(other), f.original);
}

TEST(CopyReplaceReports, ATargetOfAnotherOwnerIsTheUsersAfterwardsAndTheBoxSaysSo) {
    CopyTarget f;
    // Root's archive, writable for everyone, in a directory the user may write.
    ASSERT_EQ(::chmod(f.target.c_str(), 0666), 0);
    testing::giveToUnprivileged(f.dir.path().string());
    const std::string answer = testing::runUnprivileged([&f] {
        f.startWithFirstArchive();
        f.ui.press("Ctrl+F2 Down Enter");
        const std::string shown = f.screen();
        f.ui.press("Enter");
        if (shown.find("Die Datei ZIEL.SWG gehört jetzt") == std::string::npos) return "no box: " + shown;
        return std::string("ok");
    });
    EXPECT_EQ(answer, "ok");
    EXPECT_EQ(entriesIn(f.target), 2u);
    struct stat st {};
    ASSERT_EQ(::stat(f.target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

}  // namespace
}  // namespace snibox
