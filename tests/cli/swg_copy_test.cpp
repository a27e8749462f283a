// swg copy: entries of one archive appended to another by the same core the program
// uses, with the refusals as exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>

#include "archive/archive_reader.h"
#include "archive/entry_packing.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// Checks swg copy from outside: writeArchive builds small archives with the archive core, swgExit
// runs the command through the shell, and subjectsOf scans the target to show which entries
// arrived and in what order. Each run overwrites out.txt and err.txt in the test's directory, so
// they have to be read before the next one. Refusals are checked by exit code and by comparing
// file bytes before and after.
int swgExit(const std::string& arguments, const TempDir& dir) {
    const std::string command =
        std::string(SNIBOX_BINARY_DIR) + "/swg " + arguments + " >" + dir.file("out.txt") + " 2>" + dir.file("err.txt");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. A run that did not exit
    // normally gives -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An archive of entries with these subjects; bit n of markedMask marks entry n + 1.
void writeArchive(const std::string& path, const std::vector<std::string>& subjects, std::uint8_t markedMask = 0) {
    std::vector<NewEntry> entries;
    std::tm day{};
    // tm_year counts from 1900, so this is 1996; a fixed date keeps the headers independent of the
    // day of the run.
    day.tm_year = 96;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        NewEntry e;
        // The text is set first because the header below records its size.
        e.text = "program " + subjects[i] + ";\r\nbegin\r\nend.\r\n";
        e.header = EntryHeader::forNewEntry(Cp437View(subjects[i]),
                                            "Autor",
                                            "",
                                            Cp437Text(subjects[i] + ".PAS"),
                                            static_cast<std::uint32_t>(e.text.size()),
                                            day);
        // The mask has eight bits, so only the first eight entries can be marked. 0b101 marks
        // entries 1 and 3.
        if (markedMask & (1u << i)) e.header.setFlags(efMarked);
        entries.push_back(std::move(e));
    }
    auto codec = std::make_unique<LzhufCodec>();
    EXPECT_TRUE(writeNewArchive(path, "Thema", entries, *codec).ok()) << path;
}

// The subjects come back in archive order, so a comparison checks the sequence as well as the
// presence of entries.
std::vector<std::string> subjectsOf(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    const ArchiveScan scan = scanArchive(file);
    std::vector<std::string> subjects;
    for (const auto& e : scan.entries) subjects.push_back(e.header.subject().bytes());
    return subjects;
}

TEST(SwgCopy, NumberedOrMarkedEntriesGoBeforeTheTargetsDescription) {
    TempDir dir;
    writeArchive(dir.file("A.SWG"), {"Eins", "Zwei", "Drei"}, 0b101);
    writeArchive(dir.file("B.SWG"), {"Ziel"});
    // Numbered entries are copied in the order they are named: 3 1 appends Drei, then Eins.
    ASSERT_EQ(swgExit("copy " + dir.file("A.SWG") + " 3 1 --to " + dir.file("B.SWG"), dir), 0)
        << readFileBytes(dir.file("err.txt"));
    EXPECT_EQ(subjectsOf(dir.file("B.SWG")), (std::vector<std::string>{"Ziel", "Drei", "Eins"}));
    // Marked entries follow the order of the source instead, so Eins comes before Drei. Both are
    // in the target already and are appended again; copy does not skip duplicates.
    ASSERT_EQ(swgExit("copy " + dir.file("A.SWG") + " --marked --to " + dir.file("B.SWG"), dir), 0);
    EXPECT_EQ(subjectsOf(dir.file("B.SWG")), (std::vector<std::string>{"Ziel", "Drei", "Eins", "Eins", "Drei"}));
    EXPECT_EQ(swgExit("verify " + dir.file("B.SWG"), dir), 0) << readFileBytes(dir.file("out.txt"));
}

TEST(SwgCopy, RefusalsExitWithTwoAndLeaveTheTarget) {
    TempDir dir;
    writeArchive(dir.file("A.SWG"), {"Eins", "Zwei"});
    writeArchive(dir.file("B.SWG"), {"Ziel"});
    std::filesystem::create_directory(dir.path() / "other");
    // This path differs from the source A.SWG in its directory and in upper and lower case, and is
    // still refused as a target of the same name.
    writeArchive(dir.file("other/a.swg"), {"Gleich"});
    writeFileBytes(dir.file("KAPUTT.SWG"), std::string(500, 'x'));
    const std::string a = dir.file("A.SWG");
    for (const std::string& arguments : {"copy " + a + " --to " + dir.file("B.SWG"),  // nothing to copy named
                                         "copy " + a + " 1 --marked --to " + dir.file("B.SWG"),  // both ways at once
                                         "copy " + a + " 3 --to " + dir.file("B.SWG"),           // no entry 3
                                         "copy " + a + " 1",                                     // no target
                                         "copy " + a + " 1 --to " + dir.file("other/a.swg"),     // the source's name
                                         "copy " + a + " 1 --to " + dir.file("KAPUTT.SWG"),      // no description
                                         "copy " + dir.file("FEHLT.SWG") + " 1 --to " + dir.file("B.SWG")}) {
        // Both files are read anew before each run and compared after it, whichever of them the
        // case names as target. KAPUTT.SWG is checked once, after the loop.
        const std::string b = readFileBytes(dir.file("B.SWG"));
        const std::string same = readFileBytes(dir.file("other/a.swg"));
        EXPECT_EQ(swgExit(arguments, dir), 2) << arguments;
        // A refusal has to say something on the error output; the exact wording is left open here.
        EXPECT_FALSE(readFileBytes(dir.file("err.txt")).empty()) << arguments;
        EXPECT_EQ(readFileBytes(dir.file("B.SWG")), b) << arguments;
        EXPECT_EQ(readFileBytes(dir.file("other/a.swg")), same) << arguments;
    }
    EXPECT_EQ(readFileBytes(dir.file("KAPUTT.SWG")), std::string(500, 'x'));
}

}  // namespace
}  // namespace snibox
