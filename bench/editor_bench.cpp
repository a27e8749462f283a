// The editor under load: typing at the end and in the middle of texts of 1 KB, 16 KB and
// 64000 bytes (the largest entry), cursor jumps across the largest text, and typing
// through an editor window on the screen, where each keystroke should format one row.
//
// The text is the FAQ snippet of the SWAG packets, repeated and cut to the size. A block
// holds at most 65520 bytes of text, so 10,000 typed characters cannot all go into a text
// of 64000: the typing runs in rounds of 1,000 characters, and before each round the text
// is loaded afresh and the cursor put in place with the clock stopped. The first keystroke
// of a round therefore does not pay for moving the gap; the jumps below measure that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/editor_model.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/file_source_editor.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/headless/headless_backend.h"
#include "ui/key_codes.h"

namespace {

using namespace snibox;

constexpr int kKeystrokes = 10000;
constexpr int kRoundLength = 1000;
constexpr std::size_t kLargestText = 64000;

// The snippet without its closing Ctrl-Z.
const std::string& faqSnippet() {
    static const std::string text = [] {
        const std::string path = std::string(SNIBOX_FIXTURES_DIR) + "/swag-packets/FAQ/0002.PAS";
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) throw std::runtime_error("cannot read " + path);
        while (!bytes.empty() && bytes.back() == '\x1a') bytes.pop_back();
        return bytes;
    }();
    return text;
}

// The snippet repeated (one copy per line run) and cut to exactly `size` bytes; a cut
// between CR and LF would leave a lone CR, so such a last byte becomes a blank.
std::string pascalText(std::size_t size) {
    std::string text;
    while (text.size() < size) text += faqSnippet() + "\r\n";
    text.resize(size);
    if (!text.empty() && text.back() == '\r') text.back() = ' ';
    return text;
}

// What is typed: Pascal with blanks, so that word wrap breaks the lines now and then.
std::string typedCharacters() {
    const std::string phrase = "if Zeile <> '' then WriteLn(Ausgabe, Zeile); Inc(Anzahl); ";
    std::string keys;
    while (keys.size() < static_cast<std::size_t>(kKeystrokes)) keys += phrase;
    keys.resize(kKeystrokes);
    return keys;
}

// Where a round starts typing: after the last byte, or at the start of the line holding
// the middle byte.
std::size_t typingPosition(const EditorModel& model, bool middle) {
    return middle ? model.lineStart(model.bufLen() / 2) : model.bufLen();
}

// Every question of the editor is answered at once; "out of memory" is counted, since it
// would mean the rounds do not fit the block.
struct QuietEditorState {
    EditorState state;
    int outOfMemory = 0;
    QuietEditorState() {
        state.editorDialog = [this](EditorDialogKind kind, EditorDialogInfo) -> std::uint16_t {
            if (kind == EditorDialogKind::outOfMemory) ++outOfMemory;
            return kDialogCancel;
        };
    }
};

void setTypingCounters(benchmark::State& st, std::size_t textSize) {
    st.counters["text_bytes"] = static_cast<double>(textSize);
    // Seconds per keystroke (shown in ns or us).
    st.counters["per_key"] = benchmark::Counter(
        static_cast<double>(kKeystrokes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Typing through the model alone: typeChar with auto-indent and word wrap as set by default.
void BM_EditorModelTyping(benchmark::State& st) {
    const std::size_t size = static_cast<std::size_t>(st.range(0));
    const bool middle = st.range(1) != 0;
    const std::string text = pascalText(size);
    const std::string keys = typedCharacters();
    QuietEditorState quiet;
    EditorModel model(quiet.state, 0, false);
    for (auto _ : st) {
        for (int round = 0; round < kKeystrokes / kRoundLength; ++round) {
            st.PauseTiming();
            model.loadText(text);
            model.setCurPtr(typingPosition(model, middle), 0);
            st.ResumeTiming();
            const std::size_t first = static_cast<std::size_t>(round * kRoundLength);
            for (std::size_t i = first; i < first + kRoundLength; ++i)
                model.typeChar(static_cast<std::uint8_t>(keys[i]));
        }
        benchmark::DoNotOptimize(model.curPtr());
    }
    if (quiet.outOfMemory != 0) st.SkipWithError("the typed text did not fit the block");
    setTypingCounters(st, size);
}
BENCHMARK(BM_EditorModelTyping)
    ->ArgsProduct({{1024, 16 * 1024, static_cast<std::int64_t>(kLargestText)}, {0, 1}})
    ->ArgNames({"bytes", "middle"})
    ->Unit(benchmark::kMillisecond);

// 1,024 random target positions (fixed seed) across the text.
std::vector<std::size_t> randomPositions(std::size_t length) {
    std::mt19937 random(20240607);
    std::uniform_int_distribution<std::size_t> place(0, length);
    std::vector<std::size_t> positions(1024);
    for (auto& p : positions) p = place(random);
    return positions;
}

// Cursor jumps to random places: each moves the gap there and counts the lines between.
void BM_EditorModelRandomJumps(benchmark::State& st) {
    const std::size_t size = static_cast<std::size_t>(st.range(0));
    QuietEditorState quiet;
    EditorModel model(quiet.state, 0, false);
    model.loadText(pascalText(size));
    const std::vector<std::size_t> positions = randomPositions(model.bufLen());
    std::size_t i = 0;
    for (auto _ : st) {
        model.setCurPtr(positions[i], 0);
        model.trackCursor(true);
        i = (i + 1) % positions.size();
        benchmark::DoNotOptimize(model.curPos());
    }
    st.counters["text_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EditorModelRandomJumps)
    ->Arg(1024)
    ->Arg(16 * 1024)
    ->Arg(static_cast<std::int64_t>(kLargestText))
    ->ArgName("bytes");

// Ctrl+PgUp and Ctrl+PgDn by turns: the gap crosses the whole text every time.
void BM_EditorModelTextStartEnd(benchmark::State& st) {
    const std::size_t size = static_cast<std::size_t>(st.range(0));
    QuietEditorState quiet;
    EditorModel model(quiet.state, 0, false);
    model.loadText(pascalText(size));
    bool toEnd = true;
    for (auto _ : st) {
        model.setCurPtr(toEnd ? model.bufLen() : 0, 0);
        model.trackCursor(false);
        toEnd = !toEnd;
        benchmark::DoNotOptimize(model.curPos());
    }
    st.counters["text_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EditorModelTextStartEnd)
    ->Arg(1024)
    ->Arg(16 * 1024)
    ->Arg(static_cast<std::int64_t>(kLargestText))
    ->ArgName("bytes");

// An application on the headless backend with one editor window filling the desktop;
// every key goes the way the main loop takes it: fetched from the backend, handled,
// idle processing, then the screen painted and handed to the backend.
class EditorOnScreen {
public:
    EditorOnScreen() : backend_(94, 28), app_(backend_) {
        auto window =
            std::make_unique<EditorWindow>(app_.desktop()->getExtent(), quiet_.state, std::string{}, 1, false);
        window_ = window.get();
        app_.desktop()->insert(std::move(window));
        // The main loop up to its first wait for input: the screen painted once.
        try {
            app_.run();
        } catch (const ui::HeadlessInputExhausted&) {}
    }

    FileSourceEditor& editor() { return *window_->editor(); }
    int outOfMemory() const { return quiet_.outOfMemory; }

    void key(kb::KeyCode code) {
        ui::InputEvent in;
        in.kind = ui::InputEvent::Kind::Key;
        in.key.code = code;
        backend_.push(in);
        const auto start = Clock::now();
        ui::Event event;
        app_.getEvent(event);
        app_.handleEvent(event);
        const auto handled = Clock::now();
        app_.idle();
        app_.flushScreen();
        handleTime_ += handled - start;
        paintTime_ += Clock::now() - handled;
    }
    // Time spent handling keys (the editor's work) and painting after them.
    double handleSeconds() const { return std::chrono::duration<double>(handleTime_).count(); }
    double paintSeconds() const { return std::chrono::duration<double>(paintTime_).count(); }
    void paint() {
        app_.idle();
        app_.flushScreen();
    }
    const ui::ScreenBuffer& screen() { return app_.screen(); }

private:
    using Clock = std::chrono::steady_clock;
    QuietEditorState quiet_;
    ui::HeadlessBackend backend_;
    ui::Application app_;
    EditorWindow* window_ = nullptr;
    Clock::duration handleTime_{};
    Clock::duration paintTime_{};
};

// Typing through the window: the cost of a keystroke with its redraw, and how many rows
// the editor formatted for it (one for a change within a line; a wrap that opens a new
// line formats the view).
void BM_EditorViewTyping(benchmark::State& st) {
    const std::size_t size = static_cast<std::size_t>(st.range(0));
    const bool middle = st.range(1) != 0;
    const std::string text = pascalText(size);
    const std::string keys = typedCharacters();
    EditorOnScreen screen;
    FileSourceEditor& editor = screen.editor();
    std::size_t rows = 0;
    std::size_t keysFormattingOneRow = 0;
    std::size_t maxRows = 0;
    std::size_t typed = 0;
    for (auto _ : st) {
        for (int round = 0; round < kKeystrokes / kRoundLength; ++round) {
            st.PauseTiming();
            editor.loadText(text);
            editor.setCurPtr(typingPosition(editor, middle), 0);
            editor.trackCursor(true);
            screen.paint();
            const std::size_t lengthBefore = editor.bufLen();
            st.ResumeTiming();
            const std::size_t first = static_cast<std::size_t>(round * kRoundLength);
            for (std::size_t i = first; i < first + kRoundLength; ++i) {
                const std::size_t before = editor.formattedRows();
                screen.key(kb::keyForCharacter(static_cast<std::uint8_t>(keys[i])));
                const std::size_t formatted = editor.formattedRows() - before;
                rows += formatted;
                maxRows = std::max(maxRows, formatted);
                if (formatted == 1) ++keysFormattingOneRow;
            }
            typed += editor.bufLen() - lengthBefore;
        }
        benchmark::DoNotOptimize(screen.screen().at(10, 10));
    }
    if (screen.outOfMemory() != 0) st.SkipWithError("the typed text did not fit the block");
    if (typed == 0) st.SkipWithError("the keys did not reach the editor");
    setTypingCounters(st, size);
    const double keystrokes = static_cast<double>(st.iterations()) * kKeystrokes;
    st.counters["rows_per_key"] = static_cast<double>(rows) / keystrokes;
    st.counters["one_row_keys_pct"] = 100.0 * static_cast<double>(keysFormattingOneRow) / keystrokes;
    st.counters["max_rows"] = static_cast<double>(maxRows);
    st.counters["view_rows"] = static_cast<double>(editor.height());
    st.counters["handle_us"] = 1e6 * screen.handleSeconds() / keystrokes;
    st.counters["paint_us"] = 1e6 * screen.paintSeconds() / keystrokes;
}
BENCHMARK(BM_EditorViewTyping)
    ->ArgsProduct({{1024, 16 * 1024, static_cast<std::int64_t>(kLargestText)}, {0, 1}})
    ->ArgNames({"bytes", "middle"})
    ->Unit(benchmark::kMillisecond);

// Ctrl+PgUp and Ctrl+PgDn by turns through the window: the jump, the full redraw of the
// view it needs, and the painting.
void BM_EditorViewTextStartEnd(benchmark::State& st) {
    EditorOnScreen screen;
    FileSourceEditor& editor = screen.editor();
    editor.loadText(pascalText(kLargestText));
    screen.paint();
    bool toEnd = true;
    std::size_t rows = 0;
    for (auto _ : st) {
        const std::size_t before = editor.formattedRows();
        screen.key(toEnd ? kb::kCtrlPgDn : kb::kCtrlPgUp);
        rows += editor.formattedRows() - before;
        toEnd = !toEnd;
    }
    if (editor.curPtr() != 0 && editor.curPtr() != editor.bufLen())
        st.SkipWithError("the keys did not move the cursor");
    const double keys = static_cast<double>(st.iterations());
    st.counters["rows_per_key"] = static_cast<double>(rows) / keys;
    st.counters["handle_us"] = 1e6 * screen.handleSeconds() / keys;
    st.counters["paint_us"] = 1e6 * screen.paintSeconds() / keys;
}
BENCHMARK(BM_EditorViewTextStartEnd);

}  // namespace
