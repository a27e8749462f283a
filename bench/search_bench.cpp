// The search against its two anchors, measured side by side in one run on the shared
// collection: decoding every entry once on one core, and grep -ril over the same texts
// stored as plain files. The goals: a key-and-text search for a word found in few
// entries costs at most 1.2 times decoding everything on one core, and with a worker per
// core no more than that grep. Compare the figures of one run (the machine may be
// loaded): Search_OneCore / DecodeAll_OneCore and Search_AllCores / Grep_PlainFiles.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/lzhuf.h"
#include "archive/open_archive.h"
#include "bench_support.h"
#include "search/archive_list.h"
#include "search/collection_search.h"
#include "search/open_archive_search.h"

extern char** environ;

namespace {

using namespace snibox;

// Found in a handful of the 4,194 entries (8 texts, no keys).
constexpr Cp437View kRareWord = "BRESENHAM"_cp437;

std::string collectionDirectory() { return std::string(SNIBOX_FIXTURES_DIR) + "/swag-collection"; }

const std::vector<std::string>& collection() {
    static const std::vector<std::string> paths = archivesToScan(collectionDirectory(), "");
    return paths;
}

// Every entry's text as a plain file, once per run, for grep; removed at the end.
struct PlainTexts {
    std::filesystem::path dir;
    ~PlainTexts() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const std::filesystem::path& plainTexts() {
    static const PlainTexts texts{[] {
        char pattern[] = "/tmp/snibox-search-bench-XXXXXX";
        const std::filesystem::path root = ::mkdtemp(pattern);
        auto codec = std::make_unique<LzhufCodec>();
        for (const std::string& path : collection()) {
            BinaryFile file(path, BinaryFile::Mode::Read);
            const ArchiveScan scan = scanArchive(file);
            const std::string stem = std::filesystem::path(path).stem().string();
            std::size_t n = 0;
            for (const ScannedEntry& entry : scan.entries) {
                const auto text = readEntryText(file, entry, *codec).text;
                std::ofstream(root / (stem + "-" + std::to_string(++n) + ".PAS"), std::ios::binary)
                    << (text ? *text : std::string());
            }
        }
        return root;
    }()};
    return texts.dir;
}

// Reads each archive whole and expands every entry once, as the search has to.
void DecodeAll_OneCore(benchmark::State& st) {
    auto codec = std::make_unique<LzhufCodec>();
    std::vector<std::uint8_t> text(kEntryBufferSize), packed(kEntryBufferSize);
    std::size_t bytes = 0;
    for (auto _ : st) {
        bytes = 0;
        for (const std::string& path : collection()) {
            BinaryFile file(path, BinaryFile::Mode::Read);
            const ArchiveScan scan = scanArchive(file);
            for (const ScannedEntry& entry : scan.entries) {
                const EntryHeader& h = entry.header;
                const std::size_t got = file.readAt(entry.dataOffset, packed.data(), h.packedSize());
                if (!h.isStored())
                    codec->decode(packed.data(), got, text.data(), static_cast<std::uint16_t>(h.unpackedSize()));
                bytes += h.unpackedSize();
            }
        }
        benchmark::DoNotOptimize(text.data());
    }
    st.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(DecodeAll_OneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

void searchAll(benchmark::State& st, unsigned workers) {
    bench::ScratchDirectory scratch("snibox-search");
    ScanOptions options{kRareWord, false, workers, {}};
    std::uint32_t found = 0;
    for (auto _ : st) {
        auto target = ResultArchive::createNew((scratch.path() / "~.SWG").string(), kRareWord);
        found = searchCollection(*target, collection(), options, {}).foundCount;
    }
    st.counters["found"] = found;
    st.counters["workers"] = workers == 0 ? coreCount() : workers;
}
void Search_OneCore(benchmark::State& st) { searchAll(st, 1); }
void Search_AllCores(benchmark::State& st) { searchAll(st, 0); }
void Search_Workers(benchmark::State& st) { searchAll(st, static_cast<unsigned>(st.range(0))); }
BENCHMARK(Search_OneCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Search_AllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Search_Workers)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void Grep_PlainFiles(benchmark::State& st) {
    const std::string dir = plainTexts().string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : st) {
        const char* argv[] = {"grep", "-ril", kRareWord.bytes().data(), dir.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "grep", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            st.SkipWithError("grep could not be started");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(Grep_PlainFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open-archive search of the largest archive: keys and texts, marks set in place.
void Search_OpenLargestArchive(benchmark::State& st) {
    bench::ScratchDirectory scratch("snibox-search-open");
    EntryBuffers buffers;
    ArchiveEvents events;
    auto state = std::make_unique<ArchiveState>(buffers, events);
    state->setArchivePath(bench::largestArchive().string());
    if (!openArchive(*state, 0).ok()) {
        st.SkipWithError("the largest archive does not open");
        return;
    }
    SearchRequest request{kRareWord, false, false, SearchCondition::New};
    std::uint32_t hits = 0;
    for (auto _ : st) hits = searchOpenArchive(*state, request).hitCount;
    st.counters["hits"] = hits;
    (void)closeArchive(*state);
}
BENCHMARK(Search_OpenLargestArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
