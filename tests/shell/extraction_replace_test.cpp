// Extracting over a file (F2) asks first when the file has other hard links, and tells
// afterwards what the new file could not keep: its owner, the ".BAK" of the old one.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "shell/shell_test_support.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;
using testing::readFileBytes;
using testing::writeFileBytes;

using testing::kNobody;

// TEST.SWG's entry extracts to Alt.pas, which is there already.
struct ExistingFile : ProgramFixture {
    std::string file = dir.file("Alt.pas");
    ExistingFile() {
        makeArchive("TEST.SWG", {"program Alt;\r\n"});
        writeFileBytes(file, "vorher");
    }
};

TEST(ExtractionReplace, AHardLinkedFileIsOverwrittenOnlyAfterASecondJa) {
    ExistingFile f;
    const std::string other = f.dir.file("ANDERS.PAS");
    ASSERT_EQ(::link(f.file.c_str(), other.c_str()), 0);
    f.startWithFirstArchive();

    f.ui.press("F2 Enter J");  // the name, then "existiert bereits! Überschreiben?"
    EXPECT_THAT(f.screen(), HasSubstr("Alt.pas hat weitere Namen"));
    f.ui.press("Enter");
    EXPECT_THAT(f.screen(), Not(HasSubstr("weitere Namen")));
    EXPECT_EQ(readFileBytes(f.file), "vorher");
    EXPECT_EQ(readFileBytes(other), "vorher");
    EXPECT_FALSE(hasFlag(f.app->archive().entryIndex[0], efExtracted));

    f.ui.press("F2 Enter J Alt+J");
    EXPECT_THAT(readFileBytes(f.file), HasSubstr("program Alt;"));
    EXPECT_EQ(readFileBytes(other), "vorher");
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[0], efExtracted));
}

TEST(ExtractionReplace, ABakThatCannotBeMadeIsToldAfterTheWrite) {
    ExistingFile f;
    // A directory that is not empty holds the backup's name.
    std::filesystem::create_directory(f.dir.file("Alt.BAK"));
    writeFileBytes(f.dir.file("Alt.BAK/drin"), "x");
    f.startWithFirstArchive();
    f.ui.press("F2 Enter J");
    EXPECT_THAT(f.screen(), HasSubstr("Die Sicherung Alt.BAK konnte nicht"));
    EXPECT_THAT(f.screen(), HasSubstr("trotzdem geschrieben."));
    f.ui.press("Enter");
    EXPECT_THAT(readFileBytes(f.file), HasSubstr("program Alt;"));
    EXPECT_TRUE(hasFlag(f.app->archive().entryIndex[0], efExtracted));
}

TEST(ExtractionReplace, AFileOfAnotherOwnerIsTheUsersAfterwardsAndTheBoxSaysSo) {
    ExistingFile f;
    ASSERT_EQ(::chmod(f.file.c_str(), 0666), 0);
    testing::giveToUnprivileged(f.dir.path().string());
    const std::string answer = testing::runUnprivileged([&f] {
        f.startWithFirstArchive();
        f.ui.press("F2 Enter J");
        const std::string shown = f.screen();
        f.ui.press("Enter");
        if (shown.find("Die Datei Alt.pas gehört jetzt Ihnen;") == std::string::npos) return "no box: " + shown;
        return std::string("ok");
    });
    EXPECT_EQ(answer, "ok");
    struct stat st {};
    ASSERT_EQ(::stat(f.file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

}  // namespace
}  // namespace snibox
