// Opening reads the headers only: it should cost no more than reading the whole file once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include "bench_support.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "archive/entry_packing.h"
#include "archive/open_archive.h"
#include "platform/binary_file.h"

namespace {

using namespace snibox;

std::string largestArchive() { return bench::largestArchive().string(); }

// An archive of 10,000 short entries, made once in a temporary directory.
std::string generatedArchive() {
    // The lambda runs once, on the first call, and its result is kept for the process: the library
    // may call a benchmark function several times to settle the iteration count, and the archive
    // is not rebuilt each time. A failed write yields an empty string, which is kept just the
    // same.
    static const std::string path = [] {
        // mkdtemp writes the generated name over the six X characters, so this has to be a
        // writable array.
        char pattern[] = "/tmp/snibox-bench-XXXXXX";
        const std::string dir = ::mkdtemp(pattern);
        std::vector<NewEntry> entries;
        // tm counts years from 1900 and months from 0, so 96, 2 and 7 mean 7 March 1996.
        std::tm day{};
        day.tm_year = 96;
        day.tm_mon = 2;
        day.tm_mday = 7;
        for (int i = 0; i < 10000; ++i) {
            NewEntry e;
            // The text comes before the header because the header records its size. The number
            // appears twice, so entry 7 has 51 bytes and entry 9999 has 57.
            e.text = "program P" + std::to_string(i) + ";\r\nbegin\r\n  WriteLn('Eintrag " + std::to_string(i) +
                     "');\r\nend.\r\n";
            e.header = EntryHeader::forNewEntry(Cp437Text("Eintrag " + std::to_string(i)),
                                                "Bench",
                                                "BENCH",
                                                "P.PAS",
                                                static_cast<std::uint32_t>(e.text.size()),
                                                day);
            entries.push_back(std::move(e));
        }
        auto codec = std::make_unique<LzhufCodec>();
        if (!writeNewArchive(dir + "/MANY.SWG", "Zehntausend", entries, *codec).ok()) return std::string();
        return dir + "/MANY.SWG";
    }();
    return path;
}

// Drops the file from the page cache, so that the next read comes from the disk.
void dropFromCache(const std::string& path) {
    // DONTNEED leaves unwritten pages in the cache, so the file is synced first; offset 0 with
    // length 0 covers it to the end.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void openArchiveBench(benchmark::State& st, const std::string& path, bool cold = false) {
    EntryBuffers buffers;
    ArchiveEvents events;
    ArchiveState state(buffers, events);
    state.setArchivePath(path);
    for (auto _ : st) {
        if (cold) {
            // Syncing and dropping the pages stay off the clock; only the open that follows is
            // measured.
            st.PauseTiming();
            dropFromCache(path);
            st.ResumeTiming();
        }
        if (!openArchive(state, 0).ok()) st.SkipWithError("open failed");
        benchmark::DoNotOptimize(state.entryIndex.data());
    }
    st.counters["entries"] = static_cast<double>(state.entryIndex.size());
    // Counts the whole file although opening reads only headers, so the rate compares directly
    // with that of readWholeFileBench on the same archive.
    st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void readWholeFileBench(benchmark::State& st, const std::string& path, bool cold = false) {
    // Sized once before the loop, so the passes do not pay for allocation.
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    for (auto _ : st) {
        if (cold) {
            st.PauseTiming();
            dropFromCache(path);
            st.ResumeTiming();
        }
        // Opened anew in each pass, so the cost of opening the file is part of the time.
        BinaryFile file(path, BinaryFile::Mode::Read);
        file.readAt(0, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    st.SetBytesProcessed(st.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_OpenLargestArchive(benchmark::State& st) { openArchiveBench(st, largestArchive()); }
void BM_ReadLargestArchiveOnce(benchmark::State& st) { readWholeFileBench(st, largestArchive()); }
// The path argument is evaluated before the timed loop starts, so generating the archive is not
// measured.
void BM_OpenTenThousandEntries(benchmark::State& st) { openArchiveBench(st, generatedArchive()); }
void BM_ReadTenThousandEntriesOnce(benchmark::State& st) { readWholeFileBench(st, generatedArchive()); }

// The same from the disk, the page cache dropped before each run.
void BM_OpenTenThousandEntriesCold(benchmark::State& st) { openArchiveBench(st, generatedArchive(), true); }
void BM_ReadTenThousandEntriesOnceCold(benchmark::State& st) { readWholeFileBench(st, generatedArchive(), true); }
void BM_OpenLargestArchiveCold(benchmark::State& st) { openArchiveBench(st, largestArchive(), true); }
void BM_ReadLargestArchiveOnceCold(benchmark::State& st) { readWholeFileBench(st, largestArchive(), true); }

BENCHMARK(BM_OpenLargestArchive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenLargestArchiveCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLargestArchiveOnceCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenTenThousandEntriesCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTenThousandEntriesOnceCold)->Unit(benchmark::kMicrosecond);
// Benchmarks run in the order of registration, so the cold whole-file reads above have already
// refilled the page cache for these warm runs.
BENCHMARK(BM_ReadLargestArchiveOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenTenThousandEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTenThousandEntriesOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
