// What swg says about replacing a file beyond its new content: a file with other hard
// links is written only with --force (only its own name would get the new content), and
// an owner that could not be kept is said on standard error, the exit status unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "archive/entry_packing.h"
#include "cli/swg_run.h"
#include "platform/file_helpers.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using testing::readFileBytes;
using testing::swg;
using testing::TempDir;
using testing::writeFileBytes;

using testing::kNobody;

void writeArchive(const std::string& path, const std::vector<std::string>& names) {
    std::vector<NewEntry> entries;
    std::tm day{};
    day.tm_year = 96;
    for (const std::string& name : names) {
        NewEntry e;
        e.text = "program " + name + ";\r\nbegin\r\nend.\r\n";
        e.header = EntryHeader::forNewEntry(
            Cp437View(name), "Autor", "", Cp437Text(name + ".PAS"), static_cast<std::uint32_t>(e.text.size()), day);
        entries.push_back(std::move(e));
    }
    auto codec = std::make_unique<LzhufCodec>();
    EXPECT_TRUE(writeNewArchive(path, "Thema", entries, *codec).ok()) << path;
}

// A.SWG (entry "Eins"), B.SWG (entry "Ziel") with a second name ZWEIT.SWG, Eins.pas with
// a second name ANDERS.PAS, and a file to add.
struct LinkedFiles {
    TempDir dir;
    LinkedFiles() {
        writeArchive(dir.file("A.SWG"), {"Eins"});
        writeArchive(dir.file("B.SWG"), {"Ziel"});
        ::link(dir.file("B.SWG").c_str(), dir.file("ZWEIT.SWG").c_str());
        writeFileBytes(dir.file("Eins.pas"), "alt\r\n");
        ::link(dir.file("Eins.pas").c_str(), dir.file("ANDERS.PAS").c_str());
        writeFileBytes(dir.file("neu.pas"), "program Neu;\r\n");
    }
};

struct LinkedCase {
    const char* name;
    std::string arguments;  // with %D for the directory
    std::string target;     // the hard-linked file written
    std::string otherName;
    int refusedExit;  // extract leaves the entry out, as for any existing file
};

std::string expand(std::string text, const std::string& directory) {
    for (std::size_t at = text.find("%D"); at != std::string::npos; at = text.find("%D"))
        text.replace(at, 2, directory);
    return text;
}

TEST(SwgReplaceReports, AHardLinkedTargetIsWrittenOnlyWithForce) {
    const LinkedCase cases[] = {
        {"add", "add %D/B.SWG %D/neu.pas", "B.SWG", "ZWEIT.SWG", 2},
        {"copy", "copy %D/A.SWG 1 --to %D/B.SWG", "B.SWG", "ZWEIT.SWG", 2},
        {"extract", "extract %D/A.SWG 1 --dir %D", "Eins.pas", "ANDERS.PAS", 1},
    };
    for (const LinkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedFiles f;
        const std::string directory = f.dir.path().string();
        const std::string target = f.dir.file(c.target);
        const std::string other = f.dir.file(c.otherName);
        const std::string before = readFileBytes(target);

        const auto refused = swg(expand(c.arguments, directory), f.dir);
        EXPECT_EQ(refused.exitCode, c.refusedExit);
        EXPECT_THAT(refused.err, HasSubstr(target + " has other hard links"));
        EXPECT_THAT(refused.err, HasSubstr("--force"));
        EXPECT_EQ(readFileBytes(target), before);
        EXPECT_EQ(readFileBytes(other), before);

        const auto forced = swg(expand(c.arguments, directory) + " --force", f.dir);
        EXPECT_EQ(forced.exitCode, 0) << forced.err;
        EXPECT_NE(readFileBytes(target), before);
        EXPECT_EQ(readFileBytes(other), before);
    }
}

TEST(SwgReplaceReports, AnOwnerNotKeptIsSaidAndTheExitStaysDone) {
    const struct {
        const char* name;
        std::string arguments;
        std::string target;
    } cases[] = {
        {"add", "add %D/B.SWG %D/neu.pas", "B.SWG"},
        {"copy", "copy %D/A.SWG 1 --to %D/B.SWG", "B.SWG"},
        {"create", "create %D/B.SWG --subject Neu %D/neu.pas --force", "B.SWG"},
        {"extract", "extract %D/A.SWG 1 --dir %D --force", "Eins.pas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeArchive(dir.file("A.SWG"), {"Eins"});
        writeArchive(dir.file("B.SWG"), {"Ziel"});
        writeFileBytes(dir.file("Eins.pas"), "alt\r\n");
        writeFileBytes(dir.file("neu.pas"), "program Neu;\r\n");
        // Root's file, writable for everyone, in a directory the user may write.
        const std::string target = dir.file(c.target);
        ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
        ::chmod(dir.file("A.SWG").c_str(), 0644);
        ::chmod(dir.file("neu.pas").c_str(), 0644);
        testing::giveToUnprivileged(dir.path().string());
        const std::string arguments = expand(c.arguments, dir.path().string());
        const std::string answer = testing::runUnprivileged([&] {
            const auto run = swg(arguments, dir.file("err.txt"));
            return std::to_string(run.exitCode) + "|" + run.err;
        });
        EXPECT_EQ(answer, "0|swg: " + target + ": owner not kept (Operation not permitted)\n");
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
    }
}

}  // namespace
}  // namespace snibox
