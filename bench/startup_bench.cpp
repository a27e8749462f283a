// Start-up to the first complete screen, and the end through Alt+X.
//
// Each cycle builds a MainApp on a scripted backend in a temporary directory and calls
// run(), the program's real path: the constructor, startUp (reading snibox.ini, loading
// the settings, reopening the remembered archive, or the load dialog when none is), and
// the main loop up to its first wait for input, which comes only after the screen has been
// painted and handed to the backend. That wait ends the start-up time. The backend then
// answers it with the scripted keys; the last one is Alt+X, and from handing it over to
// the end of run() and the destruction of the program the shutdown is timed: cmQuit,
// saveSettings, writeIni, closeArchive and the removal of the scratch files.
//
// The directories: the two demo archives (the snippets of examples/ packed with
// writeNewArchive as the build's demo step does) with one of them remembered, the same
// at the first start (no snibox.ini: the load dialog comes up, Esc closes it), and the
// collection's largest archive remembered. snibox.ini is written afresh before each cycle.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include "bench_support.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/entry_packing.h"
#include "shell/main_app.h"
#include "ui/headless/headless_backend.h"
#include "ui/key_codes.h"

namespace {

using namespace snibox;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using snibox::bench::largestArchive;

// The demo snippets beside this file's folder (examples/grundlagen, examples/werkzeuge).
fs::path examplesDirectory() { return fs::path(__FILE__).parent_path().parent_path() / "examples"; }

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One demo archive from the .PAS files of a folder, sorted by name, headers as the
// archive tool's create writes them (subject = file name without extension).
void writeDemoArchive(const fs::path& archive, const fs::path& folder, const std::string& subject) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".PAS") files.push_back(e.path());
    if (files.empty()) throw std::runtime_error("no snippets in " + folder.string());
    std::sort(files.begin(), files.end());
    std::tm day{};
    day.tm_year = 96;
    day.tm_mon = 2;
    day.tm_mday = 7;
    std::vector<NewEntry> entries;
    for (const auto& file : files) {
        NewEntry entry;
        entry.text = fileBytes(file);
        // The file's name as its bytes, as the archive tool's create takes it.
        entry.header = EntryHeader::forNewEntry(Cp437Text(file.stem().string()),
                                                "",
                                                "",
                                                Cp437Text(file.filename().string()),
                                                static_cast<std::uint32_t>(entry.text.size()),
                                                day);
        entries.push_back(std::move(entry));
    }
    auto codec = std::make_unique<LzhufCodec>();
    if (!writeNewArchive(archive.string(), Cp437View(subject), entries, *codec).ok())
        throw std::runtime_error("the demo archive " + archive.string() + " could not be written");
}

using snibox::bench::ScratchDirectory;

// The headless backend with a script: every wait for input (a poll that may wait) is
// answered by the next key of the script, and the time of each wait is noted. A wait
// past the end of the script ends the run (HeadlessInputExhausted).
class ScriptedBackend : public ui::Backend {
public:
    explicit ScriptedBackend(std::vector<kb::KeyCode> keys) : keys_(keys.begin(), keys.end()) {}

    // Called at each wait, before the next key is handed over.
    std::function<void()> onWait;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void present(const ui::ScreenBuffer& screen) override {
        inner_.present(screen);
        ++presents_;
    }
    std::optional<ui::InputEvent> poll(int timeoutMs) override {
        if (timeoutMs <= 0) return std::nullopt;
        waits_.push_back(Clock::now());
        presentsAtWait_.push_back(presents_);
        if (onWait) onWait();
        if (keys_.empty()) throw ui::HeadlessInputExhausted{};
        ui::InputEvent in;
        in.kind = ui::InputEvent::Kind::Key;
        in.key.code = keys_.front();
        keys_.pop_front();
        return in;
    }
    void bell() override { ++bells_; }
    void suspend() override {}
    void resume() override {}
    ui::Clock& clock() override { return inner_.clock(); }

    // When the program waited for input, and how many screens it had handed over by then.
    const std::vector<Clock::time_point>& waits() const { return waits_; }
    const std::vector<int>& presentsAtWait() const { return presentsAtWait_; }
    int bells() const { return bells_; }

private:
    ui::HeadlessBackend inner_{94, 28};
    std::deque<kb::KeyCode> keys_;
    std::vector<Clock::time_point> waits_;
    std::vector<int> presentsAtWait_;
    int presents_ = 0;
    int bells_ = 0;
};

enum class Scenario { DemoRemembered, DemoFirstStart, LargestRemembered };

// The directory of a scenario and the snibox.ini each cycle starts with (empty: none).
class StartupDirectory {
public:
    explicit StartupDirectory(Scenario scenario) {
        const fs::path dir = dir_.path();
        if (scenario == Scenario::LargestRemembered) {
            const fs::path archive = dir / largestArchive().filename();
            fs::copy_file(largestArchive(), archive);
            archiveBytes_ = fs::file_size(archive);
            remember(archive);
        } else {
            writeDemoArchive(
                dir / "GRUNDLAGEN.SWG", examplesDirectory() / "grundlagen", "Beispiele: Grundlagen der Programmierung");
            writeDemoArchive(dir / "WERKZEUGE.SWG", examplesDirectory() / "werkzeuge", "Beispiele: kleine Werkzeuge");
            archiveBytes_ = fs::file_size(dir / "GRUNDLAGEN.SWG");
            if (scenario == Scenario::DemoRemembered) remember(dir / "GRUNDLAGEN.SWG");
        }
        // The load dialog is closed with Esc before Alt+X reaches the main loop.
        keys_ = scenario == Scenario::DemoFirstStart ? std::vector<kb::KeyCode>{kb::kEsc, kb::altLetter('X')}
                                                     : std::vector<kb::KeyCode>{kb::altLetter('X')};
    }

    // Puts snibox.ini back as the cycle expects it.
    void prepare() const {
        const fs::path ini = dir_.path() / "snibox.ini";
        if (ini_.empty()) {
            fs::remove(ini);
        } else {
            std::ofstream(ini, std::ios::binary | std::ios::trunc) << ini_;
        }
    }
    ProgramPlaces places() const { return {dir_.path().string(), dir_.path().string() + "/"}; }
    const std::vector<kb::KeyCode>& keys() const { return keys_; }
    std::uintmax_t archiveBytes() const { return archiveBytes_; }
    // Does the start-up reopen a remembered archive?
    bool reopens() const { return !ini_.empty(); }
    bool iniWritten() const { return fs::exists(dir_.path() / "snibox.ini"); }

private:
    void remember(const fs::path& archive) {
        ini_ =
            "[Allgemein]\r\nEinstellungenMerken=5\r\n\r\n[zuletzt]\r\nArchiv=" + archive.string() + "\r\nEintrag=0\r\n";
    }

    ScratchDirectory dir_{"snibox-startup-bench"};
    std::string ini_;
    std::vector<kb::KeyCode> keys_;
    std::uintmax_t archiveBytes_ = 0;
};

struct CycleTimes {
    Clock::duration startUp{};   // construction to the first wait for input
    Clock::duration shutDown{};  // Alt+X handed over to the program destroyed
    Clock::duration destroy{};   // of which the destruction after run() returned
    int presentsBeforeFirstWait = 0;
    bool archiveOpenAtFirstScreen = false;
};

// One run of the program, from construction to destruction.
CycleTimes runCycle(const StartupDirectory& dir, bool& failed) {
    dir.prepare();
    ScriptedBackend backend(dir.keys());
    CycleTimes times;
    const auto start = Clock::now();
    auto app = std::make_unique<shell::MainApp>(backend, dir.places());
    backend.onWait = [&] {
        if (backend.waits().size() == 1) times.archiveOpenAtFirstScreen = app->archive().archiveOpen;
    };
    try {
        app->run();
    } catch (const ui::HeadlessInputExhausted&) {
        failed = true;  // Alt+X did not end the program
    }
    const auto returned = Clock::now();
    app.reset();
    const auto end = Clock::now();
    if (backend.waits().size() != dir.keys().size()) failed = true;
    if (times.archiveOpenAtFirstScreen != dir.reopens()) failed = true;
    if (failed || backend.waits().empty()) return times;
    times.startUp = backend.waits().front() - start;
    times.shutDown = end - backend.waits().back();
    times.destroy = end - returned;
    times.presentsBeforeFirstWait = backend.presentsAtWait().front();
    return times;
}

void startupBench(benchmark::State& st, Scenario scenario, bool timeShutDown) {
    StartupDirectory dir(scenario);
    Clock::duration other{};
    Clock::duration destroy{};
    int presents = 0;
    for (auto _ : st) {
        bool failed = false;
        const CycleTimes times = runCycle(dir, failed);
        if (failed) {
            st.SkipWithError("the program did not start and end as scripted");
            return;
        }
        st.SetIterationTime(std::chrono::duration<double>(timeShutDown ? times.shutDown : times.startUp).count());
        other += timeShutDown ? times.startUp : times.shutDown;
        destroy += times.destroy;
        presents = times.presentsBeforeFirstWait;
    }
    if (!dir.iniWritten()) st.SkipWithError("snibox.ini was not written at the end");
    st.counters[timeShutDown ? "startup_us" : "shutdown_us"] =
        std::chrono::duration<double, std::micro>(other).count() / static_cast<double>(st.iterations());
    if (timeShutDown)
        st.counters["destroy_us"] =
            std::chrono::duration<double, std::micro>(destroy).count() / static_cast<double>(st.iterations());
    st.counters["archive_bytes"] = static_cast<double>(dir.archiveBytes());
    st.counters["screens_before_wait"] = presents;
}

void BM_StartUpToFirstScreen(benchmark::State& st, Scenario scenario) { startupBench(st, scenario, false); }
void BM_ShutDownAltX(benchmark::State& st, Scenario scenario) { startupBench(st, scenario, true); }

BENCHMARK_CAPTURE(BM_StartUpToFirstScreen, demo_remembered, Scenario::DemoRemembered)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstScreen, demo_first_start, Scenario::DemoFirstStart)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstScreen, largest_remembered, Scenario::LargestRemembered)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShutDownAltX, demo_remembered, Scenario::DemoRemembered)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShutDownAltX, demo_first_start, Scenario::DemoFirstStart)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShutDownAltX, largest_remembered, Scenario::LargestRemembered)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
