// The all-archives scan on directories as they are found: pipes, devices and files far
// larger than any archive among the archives, no threads to be had, and more matches than
// one archive may hold.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "archive/archive_reader.h"
#include "platform/binary_file.h"
#include "platform/io_error.h"
#include "search/archive_list.h"
#include "search/collection_search.h"
#include "search/parallel_pieces.h"
#include "search_test_support.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace snibox {
namespace {

using testing::readFileBytes;
using testing::TempDir;
using testing::writeFileBytes;

constexpr const char* kRealArchives[] = {"ANSI.SWG", "ARCHIVES.SWG", "CHARS.SWG"};

void copyRealArchives(const TempDir& dir) {
    for (const char* name : kRealArchives)
        std::filesystem::copy_file(testing::sharedFixture(std::string("swag-collection/") + name), dir.file(name));
}

// A file of the given size that holds only its first bytes: it costs no disk.
void writeSparse(const std::string& path, std::string_view start, std::uintmax_t size) {
    writeFileBytes(path, start);
    std::filesystem::resize_file(path, size);
}

// Opens a pipe for writing once the test has waited too long for the scan, which then
// ends instead of hanging the test; the test asks whether that was needed.
class PipeRescue {
public:
    explicit PipeRescue(std::string path)
        : path_(std::move(path)), thread_([this] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (!done_ && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              while (!done_) {
                  // Succeeds only while a reader waits in open().
                  const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      needed_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~PipeRescue() { finish(); }
    bool finish() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return needed_;
    }

private:
    std::string path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> needed_{false};
    std::thread thread_;
};

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(UnusualInputs, PipesDevicesAndOversizedFilesAreReportedAndTheRestIsFound) {
    TempDir plain, mixed;
    copyRealArchives(plain);
    copyRealArchives(mixed);
    ASSERT_EQ(::mkfifo(mixed.file("P.SWG").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", mixed.file("N.SWG"));
    writeSparse(mixed.file("H.SWG"), "", 40ull << 30);
    // Begins like an archive, but no archive can be this large.
    writeSparse(mixed.file("S.SWG"), std::string(1, '\xC0'), 6ull << 30);
    // No header at its start: not read past its first block.
    writeSparse(mixed.file("Z.SWG"), "", 1ull << 30);

    const std::string expectedTarget = plain.file("expected.SWG");
    auto expected = ResultArchive::createNew(expectedTarget, "WRITELN");
    const auto plainOutcome = searchCollection(
        *expected, archivesToScan(plain.path().string(), expectedTarget), {"WRITELN"_cp437, false, 1, {}}, {});
    expected.reset();
    ASSERT_GT(plainOutcome.foundCount, 0u);

    for (unsigned workers : {1u, 4u}) {
        SCOPED_TRACE(workers);
        const std::string target = mixed.file("~.SWG");
        const std::vector<std::string> paths = archivesToScan(mixed.path().string(), target);
        ASSERT_EQ(paths.size(), 8u);  // what is no regular file stays in the list, to be reported
        PipeRescue rescue(mixed.file("P.SWG"));
        auto result = ResultArchive::createNew(target, "WRITELN");
        const auto outcome = searchCollection(*result, paths, {"WRITELN"_cp437, false, workers, {}}, {});
        result.reset();
        EXPECT_FALSE(rescue.finish()) << "the scan waited for a writer of the pipe";

        EXPECT_EQ(outcome.foundCount, plainOutcome.foundCount);
        EXPECT_EQ(readFileBytes(target), readFileBytes(expectedTarget));
        ASSERT_EQ(outcome.skipped.size(), 5u);
        struct Expected {
            const char* name;
            ScanProblem problem;
            const char* systemText;
        };
        const Expected table[] = {{"H.SWG", ScanProblem::NotSwag, ""},
                                  {"N.SWG", ScanProblem::Unreadable, "Keine gewöhnliche Datei"},
                                  {"P.SWG", ScanProblem::Unreadable, "Keine gewöhnliche Datei"},
                                  {"S.SWG", ScanProblem::NotSwag, ""},
                                  {"Z.SWG", ScanProblem::NotSwag, ""}};
        for (std::size_t i = 0; i < outcome.skipped.size(); ++i) {
            EXPECT_EQ(nameOf(outcome.skipped[i].path), table[i].name);
            EXPECT_EQ(outcome.skipped[i].problem, table[i].problem) << table[i].name;
            EXPECT_EQ(outcome.skipped[i].systemText, table[i].systemText) << table[i].name;
        }
        std::filesystem::remove(target);
    }
}

TEST(UnusualInputs, AnExtendTargetThatIsAPipeIsRefusedWithoutOpeningIt) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("P.SWG").c_str(), 0600), 0);
    PipeRescue rescue(dir.file("P.SWG"));
    ExtendProblem problem;
    try {
        ResultArchive::extend(dir.file("P.SWG"), problem);
        ADD_FAILURE() << "a pipe was taken as an extend target";
    } catch (const IoError& e) {
        EXPECT_EQ(e.systemText(), "Keine gewöhnliche Datei");
    }
    EXPECT_FALSE(rescue.finish());
    writeSparse(dir.file("H.SWG"), std::string(1, '\xC0'), 6ull << 30);
    EXPECT_FALSE(ResultArchive::extend(dir.file("H.SWG"), problem));
    EXPECT_EQ(problem, ExtendProblem::NotSwag);
}

// What the scan found, as a text: the archives in the order handed on, their problems
// and the numbers of the entries found.
std::string scanReport(const std::vector<std::string>& paths, unsigned workers) {
    std::string report;
    scanArchives(paths, {"WRITELN"_cp437, false, workers, {}}, {}, [&](ScannedArchive& archive) {
        report += nameOf(archive.path) + " " + std::to_string(static_cast<int>(archive.problem)) + ":";
        for (const FoundEntry& e : archive.found) report += " " + std::to_string(e.number);
        report += " [" + std::to_string(archive.blocks.size()) + "]\n";
    });
    return report;
}

// Without the right to start threads (a process limit of the unprivileged user) the scan
// and the open archive's text pass run in the caller's thread and find what one worker
// finds.
TEST(UnusualInputs, TheScanFinishesWhenNoWorkerThreadCanBeStarted) {
    std::vector<std::string> paths;
    for (const char* name : kRealArchives)
        paths.push_back(testing::sharedFixture(std::string("swag-collection/") + name));
    const std::string expected = scanReport(paths, 1);
    const std::string answer = testing::runUnprivileged([&] {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) return std::string("child: setrlimit failed");
        try {
            std::thread probe([] {});
            probe.join();
            return std::string("child: threads could still be started");
        } catch (const std::system_error&) {}
        std::string report = scanReport(paths, 8);
        std::size_t covered = 0;
        forEachPiece(100, 7, 8, [&](unsigned, std::size_t first, std::size_t end) { covered += end - first; });
        return report + "pieces " + std::to_string(covered);
    });
    EXPECT_EQ(answer, expected + "pieces 100");
}

// --- the most entries a result may hold

TEST(ResultCap, AResultTakesAtMostTheEntriesAnArchiveMayHold) {
    struct Case {
        const char* what;
        std::size_t held;                 // entries of the extended target; 0: a new result
        std::vector<std::size_t> inputs;  // matching entries per scanned archive
        std::uint32_t taken, leftOut;
    };
    const Case cases[] = {
        {"three archives of 30000", 0, {30000, 30000, 30000}, 65535, 24465},
        {"exactly the most", 0, {30000, 35535}, 65535, 0},
        {"an extended target nearly full", 65530, {4, 3}, 5, 2},
        {"a full extended target, left as it was", 65535, {2}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            paths.push_back(dir.file("IN" + std::to_string(i) + ".SWG"));
            writeFileBytes(paths.back(), testing::manyEntriesArchive(c.inputs[i], "MAUS"));
        }
        const std::string target = dir.file(c.held ? "!old.SWG" : "~.SWG");
        std::unique_ptr<ResultArchive> result;
        if (c.held) {
            writeFileBytes(target, testing::manyEntriesArchive(c.held, "ALT"));
            ExtendProblem problem;
            result = ResultArchive::extend(target, problem);
        } else {
            result = ResultArchive::createNew(target, "MAUS");
        }
        ASSERT_TRUE(result);
        const auto outcome = searchCollection(*result, paths, {"MAUS"_cp437, true, 0, {}}, {});
        result.reset();
        EXPECT_EQ(outcome.foundCount, c.taken);
        EXPECT_EQ(outcome.leftOutCount, c.leftOut);

        // The result opens as a whole archive with the count in its description; the last
        // entry taken is whole.
        BinaryFile file(target, BinaryFile::Mode::Read);
        const ArchiveScan scan = scanArchive(file);
        ASSERT_FALSE(scan.error);
        EXPECT_EQ(scan.entries.size(), c.held + c.taken);
        EXPECT_EQ(scan.description.entryCount(), c.held + c.taken);
        EXPECT_EQ(scan.entries.back().header.searchKeys(), c.taken > 0 ? "MAUS"_cp437 : "ALT"_cp437);
        EXPECT_EQ(scan.entries.back().dataOffset + 1 + kDescriptionSize, file.size());
    }
}

}  // namespace
}  // namespace snibox
