// Moving through the collection's largest archive with the viewer: the grey + key
// (cmNextEntry) a thousand times, each step decoding the next entry, filling the header
// and text windows and painting the screen, as the program does between two keys.
//
// The program runs on the headless backend without a session thread: a temporary
// directory holds a copy of the archive and a snibox.ini that remembers it, so that
// MainApp::run reopens it at start-up and shows the list; at its first wait for input the
// backend ends the run (HeadlessInputExhausted). From there the benchmark hands each key
// to the program as its main loop would: fetched from the backend, handled, idle
// processing, then the screen painted and handed to the backend.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>
#include "bench_support.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "archive/open_archive.h"
#include "program/command_ids.h"
#include "shell/entry_viewer.h"
#include "shell/main_app.h"
#include "ui/headless/headless_backend.h"
#include "ui/key_codes.h"

namespace {

using namespace snibox;
namespace fs = std::filesystem;

constexpr int kSteps = 1000;

using snibox::bench::largestArchive;

using snibox::bench::ScratchDirectory;

// The program with the largest archive open and its first entry in the viewer.
class ViewerProgram {
public:
    ViewerProgram() {
        const fs::path archive = dir_.path() / largestArchive().filename();
        fs::copy_file(largestArchive(), archive);
        std::ofstream(dir_.path() / "snibox.ini", std::ios::binary)
            << "[Allgemein]\r\nEinstellungenMerken=5\r\n\r\n[zuletzt]\r\nArchiv=" << archive.string()
            << "\r\nEintrag=0\r\n";
        app_ =
            std::make_unique<shell::MainApp>(backend_, ProgramPlaces{dir_.path().string(), dir_.path().string() + "/"});
        try {
            app_->run();
        } catch (const ui::HeadlessInputExhausted&) {}
        if (!app_->archive().archiveOpen) throw std::runtime_error("the remembered archive was not reopened");
        key(kb::kEnter);  // the list's selected (first) entry in the viewer
        if (app_->viewer().textWindow() == nullptr) throw std::runtime_error("the viewer did not open");
    }
    ~ViewerProgram() { app_.reset(); }

    shell::MainApp& app() { return *app_; }
    ArchiveState& archive() { return app_->archive(); }

    void key(kb::KeyCode code) {
        ui::InputEvent in;
        in.kind = ui::InputEvent::Kind::Key;
        in.key.code = code;
        backend_.push(in);
        ui::Event event;
        app_->getEvent(event);
        app_->handleEvent(event);
        paint();
    }
    // What the main loop does before it waits again.
    void paint() {
        app_->idle();
        app_->flushScreen();
    }
    bool atLastEntry() { return !app_->commandEnabled(shell::cmNextEntry); }
    // Back to the first entry, as a choice in the list would do it.
    void goToFirst() {
        (void)goToEntry(archive(), archive().firstUndeleted);
        app_->viewer().showEntryHeader();
        app_->viewer().showEntryText();
    }

private:
    ScratchDirectory dir_{"snibox-viewer-bench"};
    ui::HeadlessBackend backend_{94, 28};
    std::unique_ptr<shell::MainApp> app_;
};

void setStepCounters(benchmark::State& st, ViewerProgram& program, std::size_t wraps, std::uint64_t textBytes) {
    const double steps = static_cast<double>(st.iterations()) * kSteps;
    st.counters["per_step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    st.counters["entries"] = static_cast<double>(program.archive().entryIndex.size());
    st.counters["wraps"] = static_cast<double>(wraps);
    st.counters["text_bytes_per_step"] = static_cast<double>(textBytes) / steps;
}

// The grey + key through the whole program: key, menu hot key, cmNextEntry, goToEntry,
// showEntryHeader, showEntryText, idle processing and painting. At the last entry the
// step goes back to the first one instead.
void BM_ViewerNextEntryKey(benchmark::State& st) {
    ViewerProgram program;
    std::size_t wraps = 0;
    std::uint64_t textBytes = 0;
    for (auto _ : st) {
        for (int step = 0; step < kSteps; ++step) {
            if (program.atLastEntry()) {
                program.goToFirst();
                program.paint();
                ++wraps;
            } else {
                const std::uint16_t before = program.archive().currentNumber;
                program.key(kb::kGreyPlus);
                if (program.archive().currentNumber == before) {
                    st.SkipWithError("the grey + key did not move on");
                    return;
                }
            }
            textBytes += program.archive().textLength;
        }
        benchmark::DoNotOptimize(program.app().screen().at(10, 10));
    }
    setStepCounters(st, program, wraps, textBytes);
}
BENCHMARK(BM_ViewerNextEntryKey)->Unit(benchmark::kMillisecond);

// The same steps by direct calls, each part timed on its own: goToEntry (reading and
// decoding the entry), showEntryHeader + showEntryText (the header view and the text into
// the read-only editor), and idle processing + painting the screen.
void BM_ViewerNextEntryParts(benchmark::State& st) {
    using Clock = std::chrono::steady_clock;
    ViewerProgram program;
    ArchiveState& archive = program.archive();
    shell::EntryViewer& viewer = program.app().viewer();
    Clock::duration go{}, show{}, paint{};
    std::size_t wraps = 0;
    std::uint64_t textBytes = 0;
    for (auto _ : st) {
        for (int step = 0; step < kSteps; ++step) {
            const auto t0 = Clock::now();
            if (archive.currentNumber == archive.lastUndeleted) {
                (void)goToEntry(archive, archive.firstUndeleted);
                ++wraps;
            } else {
                (void)goToEntry(archive, EntrySelector::NextUndeleted);
            }
            const auto t1 = Clock::now();
            viewer.showEntryHeader();
            viewer.showEntryText();
            const auto t2 = Clock::now();
            program.paint();
            const auto t3 = Clock::now();
            go += t1 - t0;
            show += t2 - t1;
            paint += t3 - t2;
            textBytes += archive.textLength;
        }
        benchmark::DoNotOptimize(program.app().screen().at(10, 10));
    }
    setStepCounters(st, program, wraps, textBytes);
    const double steps = static_cast<double>(st.iterations()) * kSteps;
    auto us = [&](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / steps; };
    st.counters["goto_us"] = us(go);
    st.counters["show_us"] = us(show);
    st.counters["paint_us"] = us(paint);
}
BENCHMARK(BM_ViewerNextEntryParts)->Unit(benchmark::kMillisecond);

}  // namespace
