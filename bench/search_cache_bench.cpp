// swg search beside ripgrep and grep, each run as the program a user runs, on the shared
// collection (60 archives) and on ten copies of it (600 archives): rg -il and grep -ril
// over every entry's text extracted to a plain file, swg search over the archives with a
// warm cache, with no cache (it is built on the way, as the first search does) and with a
// cache directory it cannot use (every entry unpacked, nothing written). With
// SNIBOX_BASELINE_SWG naming another build of swg (one from before the cache), that one
// runs too, as "today".
//
// Every iteration runs all of them once, one after the other, so that the ratios below
// compare figures of the same moment of a machine that may be loaded. Wall time is the
// process's from start to end, CPU time its user and system time over all its threads.
// The goals: with a warm cache, wall at most rg's (warm_wall/rg_wall <= 1) and CPU at
// most half of rg's (warm_cpu/rg_cpu <= 0.5); with no cache, the search that builds it, no
// slower in wall or CPU time than the search from before the cache (cold_wall/today_wall
// and cold_cpu/today_cpu <= 1; without SNIBOX_BASELINE_SWG, cold_*/uncached_* show what
// building the cache adds to the same build). The operating system's file cache is warm
// for all of them: each reads its files once untimed first.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/lzhuf.h"
#include "platform/file_helpers.h"
#include "search/archive_scan.h"

extern char** environ;

namespace {

using namespace snibox;

// Found in 8 of the collection's 4,194 entries.
constexpr const char* kWord = "bresenham";
constexpr int kLargestCopies = 10;

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

// Runs a program with its output thrown away; its wall and CPU time. Empty optional
// when it cannot be started.
std::optional<Cost> run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {}) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool overridden = false;
        for (const std::string& extra : extraEnvironment)
            overridden = overridden || entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!overridden) environment.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return Cost{std::chrono::duration<double, std::milli>(end - start).count(),
                ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// copies times the collection, as archives and as extracted texts, below one scratch
// directory that goes at the end of the run.
class Collections {
public:
    Collections() {
        char pattern[] = "/tmp/snibox-cache-bench-XXXXXX";
        root_ = ::mkdtemp(pattern);
        const std::filesystem::path source = std::string(SNIBOX_FIXTURES_DIR) + "/swag-collection";
        auto codec = std::make_unique<LzhufCodec>();
        for (int copy = 0; copy < kLargestCopies; ++copy) {
            const std::filesystem::path archives = root_ / "archives" / ("copy" + std::to_string(copy));
            const std::filesystem::path texts = root_ / "texts" / ("copy" + std::to_string(copy));
            std::filesystem::create_directories(archives);
            std::filesystem::create_directories(texts);
            for (const auto& e : std::filesystem::directory_iterator(source)) {
                if (e.path().extension() != ".SWG") continue;
                std::filesystem::copy_file(e.path(), archives / e.path().filename());
                BinaryFile file(e.path().string(), BinaryFile::Mode::Read);
                const ArchiveScan scan = scanArchive(file);
                std::size_t n = 0;
                for (const ScannedEntry& entry : scan.entries) {
                    const auto text = readEntryText(file, entry, *codec).text;
                    std::ofstream(texts / (e.path().stem().string() + "-" + std::to_string(++n) + ".PAS"),
                                  std::ios::binary)
                        << (text ? *text : std::string());
                }
            }
        }
        std::ofstream(root_ / "plain") << "no directory";
    }
    ~Collections() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Collections(const Collections&) = delete;
    Collections& operator=(const Collections&) = delete;

    std::vector<std::string> archiveDirectories(int copies) const {
        std::vector<std::string> dirs;
        for (int copy = 0; copy < copies; ++copy)
            dirs.push_back((root_ / "archives" / ("copy" + std::to_string(copy))).string());
        return dirs;
    }
    // One directory holding the texts of the copies (rg and grep search it through).
    std::string textDirectory(int copies) const {
        return copies == 1 ? (root_ / "texts" / "copy0").string() : (root_ / "texts").string();
    }
    std::filesystem::path root() const { return root_; }

private:
    std::filesystem::path root_;
};

const Collections& collections() {
    static const Collections made;
    return made;
}

void SwgAgainstRipgrep(benchmark::State& st) {
    const int copies = static_cast<int>(st.range(0));
    const Collections& c = collections();
    const std::string swg = programDirectory() + "swg";
    const std::string warmCache = (c.root() / ("warm" + std::to_string(copies))).string();
    const std::string coldCache = (c.root() / ("cold" + std::to_string(copies))).string();
    const std::string unusableCache = (c.root() / "plain" / "cache").string();
    std::vector<std::string> search = {swg, "search", kWord};
    for (const std::string& d : c.archiveDirectories(copies)) search.push_back(d);
    const std::vector<std::string> rg = {"rg", "-il", kWord, c.textDirectory(copies)};
    const std::vector<std::string> grep = {"grep", "-ril", kWord, c.textDirectory(copies)};
    const char* baseline = std::getenv("SNIBOX_BASELINE_SWG");
    std::vector<std::string> today = search;
    if (baseline && *baseline) today[0] = baseline;
    const auto in = [](const std::string& cache) { return std::vector<std::string>{"XDG_CACHE_HOME=" + cache}; };

    // Untimed: every file read once, and the warm cache made.
    const bool haveRg = run(rg).has_value();
    if (!run(search, in(warmCache)) || !run(grep)) {
        st.SkipWithError("swg or grep could not be started");
        return;
    }
    std::map<std::string, Cost> total;
    const auto add = [&](const char* name, const std::optional<Cost>& cost) {
        if (!cost) return;
        total[name].wallMs += cost->wallMs;
        total[name].cpuMs += cost->cpuMs;
    };
    for (auto _ : st) {
        if (haveRg) add("rg", run(rg));
        add("grep", run(grep));
        add("warm", run(search, in(warmCache)));
        std::filesystem::remove_all(coldCache);
        add("cold", run(search, in(coldCache)));
        add("uncached", run(search, in(unusableCache)));
        if (baseline && *baseline) add("today", run(today, in(unusableCache)));
    }
    const auto n = static_cast<double>(st.iterations());
    for (const auto& [name, cost] : total) {
        st.counters[name + "_wall_ms"] = cost.wallMs / n;
        st.counters[name + "_cpu_ms"] = cost.cpuMs / n;
    }
    if (haveRg) {
        st.counters["warm_wall/rg_wall"] = total["warm"].wallMs / total["rg"].wallMs;
        st.counters["warm_cpu/rg_cpu"] = total["warm"].cpuMs / total["rg"].cpuMs;
        st.counters["cold_wall/rg_wall"] = total["cold"].wallMs / total["rg"].wallMs;
    } else {
        st.SetLabel("rg is not installed (apt-get install ripgrep): no ratios to it");
    }
    st.counters["warm_wall/grep_wall"] = total["warm"].wallMs / total["grep"].wallMs;
    st.counters["cold_wall/uncached_wall"] = total["cold"].wallMs / total["uncached"].wallMs;
    st.counters["cold_cpu/uncached_cpu"] = total["cold"].cpuMs / total["uncached"].cpuMs;
    if (total.count("today")) {
        st.counters["cold_wall/today_wall"] = total["cold"].wallMs / total["today"].wallMs;
        st.counters["cold_cpu/today_cpu"] = total["cold"].cpuMs / total["today"].cpuMs;
        st.counters["warm_wall/today_wall"] = total["warm"].wallMs / total["today"].wallMs;
    }
    st.counters["cores"] = coreCount();
}
BENCHMARK(SwgAgainstRipgrep)->Arg(1)->Arg(kLargestCopies)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
