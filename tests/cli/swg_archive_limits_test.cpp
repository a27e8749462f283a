// swg and the limits of the archive core: a copy that would take the target past 65535
// entries (swg counts first) or land behind a misplaced description (the core's message) is
// refused, and
// a FIFO or directory named like an archive is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>

#include "archive/entry_packing.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

// swg's exit code; the timeout only keeps a hanging swg from stopping the test run.
int swgExit(const std::string& arguments, const TempDir& dir) {
    const std::string command = "timeout 60 " + std::string(SNIBOX_BINARY_DIR) + "/swg " + arguments + " >" +
                                dir.file("out.txt") + " 2>" + dir.file("err.txt") + " </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// count entries with empty texts, record by record.
std::string tinyArchive(std::size_t count) {
    const EntryHeader header = EntryHeader::forNewEntry("Klein", "Autor", "", "", 0, std::tm{});
    std::uint8_t stored[kHeaderRecordSize];
    const std::size_t length = header.toStored(stored);
    std::string bytes;
    bytes.reserve(count * length + kDescriptionSize);
    for (std::size_t i = 0; i < count; ++i) bytes.append(reinterpret_cast<const char*>(stored), length);
    const auto description = ArchiveDescription::make(kBannerModified, "Voll", static_cast<std::uint16_t>(count));
    return bytes.append(reinterpret_cast<const char*>(description.bytes.data()), kDescriptionSize);
}

TEST(SwgArchiveLimits, CopyRefusalsExitWithTwoAndLeaveTheTargetAlone) {
    TempDir dir;
    const std::string source = dir.file("A.SWG");
    writeFileBytes(source, tinyArchive(2));
    const auto behind = ArchiveDescription::make(kBannerModified, "Dahinter", 1);
    const std::string second(reinterpret_cast<const char*>(behind.bytes.data()), kDescriptionSize);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"VOLL.SWG",
         tinyArchive(kMaxEntries),
         ": holds 65535 entries; 2 more would pass the 65535 an archive can hold"},
        {"FAST.SWG", tinyArchive(kMaxEntries - 1), ": holds 65534 entries; 2 more would pass"},
        {"DOPPELT.SWG", tinyArchive(1) + second, ": damaged, the entries do not end before the description"},
    };
    for (const Case& c : cases) {
        const std::string target = dir.file(c.name);
        writeFileBytes(target, c.bytes);
        EXPECT_EQ(swgExit("copy " + source + " 1 2 --to " + target, dir), 2) << c.name;
        EXPECT_NE(readFileBytes(dir.file("err.txt")).find(std::string("swg: ") + target + c.message), std::string::npos)
            << c.name << ": " << readFileBytes(dir.file("err.txt"));
        EXPECT_TRUE(readFileBytes(target) == c.bytes) << c.name;
    }
    // One more still fits.
    EXPECT_EQ(swgExit("copy " + source + " 1 --to " + dir.file("FAST.SWG"), dir), 0);
    EXPECT_EQ(swgExit("verify " + dir.file("FAST.SWG"), dir), 0) << readFileBytes(dir.file("out.txt"));
}

TEST(SwgArchiveLimits, AFifoOrADirectoryIsRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("P.SWG").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("X.SWG").c_str(), 0700), 0);
    for (const char* name : {"P.SWG", "X.SWG"}) {
        for (const std::string command : {"list ", "verify "}) {
            EXPECT_EQ(swgExit(command + dir.file(name), dir), 2) << command << name;
            EXPECT_FALSE(readFileBytes(dir.file("err.txt")).empty()) << command << name;
        }
    }
    EXPECT_NE(readFileBytes(dir.file("err.txt")).find("Is a directory"), std::string::npos);
    swgExit("list " + dir.file("P.SWG"), dir);
    EXPECT_NE(readFileBytes(dir.file("err.txt")).find("not an ordinary file"), std::string::npos)
        << readFileBytes(dir.file("err.txt"));
}

}  // namespace
}  // namespace snibox
