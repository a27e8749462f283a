// Only regular files are read as archives, and never beyond what an archive can hold: a
// FIFO is refused without waiting, a directory is refused, a huge sparse file is refused
// by its length, and an archive is read into memory only as far as its entries reach.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "archive/archive_reader.h"
#include "archive/archive_test_support.h"
#include "archive/entry_copy.h"
#include "platform/io_error.h"
#include "support/temp_dir.h"

namespace snibox {
namespace {

using testing::ArchiveFixture;
using testing::readFileBytes;
using testing::TempDir;
using testing::writeArchive;

constexpr std::uint64_t kGigabyte = 1024ull * 1024 * 1024;

// Makes the file length bytes long without writing them: the tail is a hole that costs
// no disk.
void extendSparsely(const std::string& path, std::uint64_t length) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(length)), 0);
    ::close(fd);
}

TEST(ArchiveReading, AFifoOrADirectoryNamedLikeAnArchiveIsRefusedAtOnce) {
    TempDir dir;
    const std::string fifo = dir.file("P.SWG");
    const std::string directory = dir.file("X.SWG");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    writeArchive(dir.file("QUELLE.SWG"), {"eins"});
    alarm(30);  // a safety net only: a read that blocks ends the run instead of hanging it

    ArchiveFixture f;
    EXPECT_FALSE(f.open(fifo));
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].kind, ArchiveMessageKind::IoFailure);
    EXPECT_EQ(f.messages[0].path, fifo);
    EXPECT_EQ(f.messages[0].detail, kNotARegularFile);
    EXPECT_FALSE(f.state.archiveOpen);

    ArchiveFixture source;
    ASSERT_TRUE(source.open(dir.file("QUELLE.SWG")));
    const struct {
        const std::string& path;
        const char* reason;
    } cases[] = {{fifo, kNotARegularFile}, {directory, "Ist ein Verzeichnis"}};
    for (const auto& c : cases) {
        const ArchiveBytes refused = readArchiveBytes(c.path);
        ASSERT_TRUE(refused.error) << c.path;
        EXPECT_EQ(refused.error->kind, ArchiveMessageKind::IoFailure) << c.path;
        EXPECT_EQ(refused.error->detail, c.reason) << c.path;
        EXPECT_TRUE(refused.bytes.empty()) << c.path;
        const CopyResult copied = copyEntriesTo(source.state, c.path, true);
        EXPECT_EQ(copied.outcome, CopyOutcome::Failed) << c.path;
        ASSERT_EQ(copied.messages.size(), 1u) << c.path;
        EXPECT_EQ(copied.messages[0].detail, c.reason) << c.path;
    }
    alarm(0);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_empty(directory));
    EXPECT_FALSE(std::filesystem::exists(fifo + ".$$$"));
}

TEST(ArchiveReading, AFileLongerThanAnyArchiveIsRefusedByItsLength) {
    // 65535 entries of the longest header and 64000 bytes of data, and the description.
    EXPECT_EQ(kLargestArchive, 65535ull * (257 + 64000) + 130);
    for (const std::uint64_t length : {kLargestArchive + 1, 6 * kGigabyte, 40 * kGigabyte}) {
        TempDir dir;
        const std::string path = dir.file("H.SWG");
        writeArchive(path, {"eins", "zwei"});  // an archive at the front does not make it one
        extendSparsely(path, length);

        ArchiveFixture f;
        EXPECT_FALSE(f.open(path)) << length;
        ASSERT_EQ(f.messages.size(), 1u) << length;
        EXPECT_EQ(f.messages[0].kind, ArchiveMessageKind::TooLarge) << length;
        EXPECT_EQ(messageText(f.messages[0]).text, path + "\nist zu groß für ein SWAG-Archiv.");
        EXPECT_TRUE(f.state.entryIndex.empty());

        const ArchiveBytes image = readArchiveBytes(path);
        ASSERT_TRUE(image.error) << length;
        EXPECT_EQ(image.error->kind, ArchiveMessageKind::TooLarge) << length;
        EXPECT_TRUE(image.bytes.empty());
        EXPECT_EQ(scanArchive(BinaryFile(path, BinaryFile::Mode::Read)).error->kind, ArchiveMessageKind::TooLarge);
    }
}

TEST(ArchiveReading, AnArchiveInFrontOfAHugeSparseTailIsReadOnlyAsFarAsItReaches) {
    TempDir dir;
    const std::string path = dir.file("S.SWG");
    writeArchive(path, {"eins", "zwei"}, "Vorn");
    const std::string archive = readFileBytes(path);
    extendSparsely(path, kLargestArchive);

    // Into memory only as far as the entries and the description reach.
    const ArchiveBytes image = readArchiveBytes(path);
    ASSERT_FALSE(image.error);
    EXPECT_EQ(image.entryCount, 2u);
    EXPECT_EQ(image.descriptionOffset, archive.size() - kDescriptionSize);
    EXPECT_EQ(std::string(image.bytes.begin(), image.bytes.end()), archive);

    // Opened as far as it is an archive; appended to, it is not.
    ArchiveFixture f;
    ASSERT_TRUE(f.open(path));
    EXPECT_EQ(f.state.entryIndex.size(), 2u);
    EXPECT_EQ(f.state.archiveSubject.bytes(), "Vorn");
    EXPECT_EQ(f.currentText(), "eins");
    const ArchiveScan end = findArchiveEnd(BinaryFile(path, BinaryFile::Mode::Read));
    ASSERT_TRUE(end.error);
    EXPECT_EQ(end.error->kind, ArchiveMessageKind::Truncated);
}

TEST(ArchiveReading, AnImageIsRefusedForWhatTheWalkRefuses) {
    TempDir dir;
    writeArchive(dir.file("V.SWG"), {"eins", "zwei"});
    const std::string valid = readFileBytes(dir.file("V.SWG"));
    std::string noEntries = valid;
    noEntries[0] = static_cast<char>(kLastNonHeaderSize);
    struct Case {
        const char* what;
        std::string bytes;
        ArchiveMessageKind kind;
    };
    const Case cases[] = {
        {"shorter than a header", valid.substr(0, kHeaderRecordSize - 1), ArchiveMessageKind::TooShort},
        {"the old format", std::string(1, '\x10') + valid.substr(1), ArchiveMessageKind::OldFormat},
        {"cut in its description", valid.substr(0, valid.size() - 1), ArchiveMessageKind::Truncated},
        {"a size byte of 176 first", noEntries, ArchiveMessageKind::NoEntries},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("K.SWG");
        testing::writeFileBytes(path, c.bytes);
        const ArchiveBytes image = readArchiveBytes(path);
        ASSERT_TRUE(image.error) << c.what;
        EXPECT_EQ(image.error->kind, c.kind) << c.what;
        EXPECT_EQ(image.error->path, path) << c.what;
        EXPECT_TRUE(image.bytes.empty()) << c.what;
        EXPECT_EQ(scanArchive(BinaryFile(path, BinaryFile::Mode::Read)).error->kind, c.kind) << c.what;
    }
    // One entry more than numbers: refused as the walk refuses it.
    testing::writeTinyArchive(dir.file("K.SWG"), kMaxEntries + 1);
    const ArchiveBytes tooMany = readArchiveBytes(dir.file("K.SWG"));
    ASSERT_TRUE(tooMany.error);
    EXPECT_EQ(tooMany.error->kind, ArchiveMessageKind::TooManyEntries);
    testing::writeTinyArchive(dir.file("K.SWG"), kMaxEntries);
    const ArchiveBytes full = readArchiveBytes(dir.file("K.SWG"));
    EXPECT_FALSE(full.error);
    EXPECT_EQ(full.entryCount, kMaxEntries);
    EXPECT_EQ(full.bytes.size(), readFileBytes(dir.file("K.SWG")).size());
}

}  // namespace
}  // namespace snibox
