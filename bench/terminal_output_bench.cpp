// What the terminal backend writes: bytes and time for one changed cell and for a full
// redraw of a 94 x 28 desktop with a window and a dialog on it.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/terminal/terminal_output.h"

namespace {

using snibox::ui::Cell;
using snibox::ui::ScreenBuffer;
using snibox::ui::TerminalOutput;

void frameBox(ScreenBuffer& s, int x0, int y0, int x1, int y1, std::uint8_t attr, bool dbl) {
    const std::uint8_t h = dbl ? 0xCD : 0xC4, v = dbl ? 0xBA : 0xB3;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            std::uint8_t ch = ' ';
            if (y == y0 || y == y1) ch = h;
            if (x == x0 || x == x1) ch = v;
            if (y == y0 && x == x0) ch = dbl ? 0xC9 : 0xDA;
            if (y == y0 && x == x1) ch = dbl ? 0xBB : 0xBF;
            if (y == y1 && x == x0) ch = dbl ? 0xC8 : 0xC0;
            if (y == y1 && x == x1) ch = dbl ? 0xBC : 0xD9;
            s.at(x, y) = Cell{ch, attr};
        }
}

void text(ScreenBuffer& s, int x, int y, std::string_view t, std::uint8_t attr) {
    for (char c : t) s.at(x++, y) = Cell{static_cast<std::uint8_t>(c), attr};
}

// The desktop of the program: menu bar, ░ background, a blue window with text, a grey
// dialog with buttons and its shadow, the status line.
ScreenBuffer desktopWithWindowAndDialog() {
    ScreenBuffer s(94, 28);
    for (int y = 1; y < 27; ++y)
        for (int x = 0; x < 94; ++x) s.at(x, y) = Cell{0xB0, 0x71};
    for (int x = 0; x < 94; ++x) s.at(x, 0) = s.at(x, 27) = Cell{' ', 0x70};
    text(s, 2, 0, "Datei  Bearbeiten  Suchen  Eintrag  Optionen  Fenster", 0x70);
    text(s, 1, 27, "F1 Hilfe  F2 Speichern  F3 Laden  Alt+X Ende", 0x70);
    frameBox(s, 2, 2, 70, 22, 0x1F, true);
    for (int y = 3; y < 22; ++y) text(s, 4, y, "procedure Demo; begin WriteLn('Hallo'); end;", 0x1E);
    frameBox(s, 24, 8, 65, 16, 0x7F, true);
    text(s, 40, 8, " Frage ", 0x7F);
    text(s, 28, 10, "\x10 Wollen Sie die Datei speichern?", 0x70);
    text(s, 30, 14, " O~K~ ", 0x2F);
    text(s, 44, 14, " Abbruch ", 0x20);
    for (int y = 9; y <= 17; ++y) s.at(66, y).attr = s.at(67, y).attr = 0x08;
    for (int x = 26; x <= 67; ++x) s.at(x, 17).attr = 0x08;
    return s;
}

void BM_FullRedraw(benchmark::State& state) {
    const ScreenBuffer screen = desktopWithWindowAndDialog();
    TerminalOutput output;
    std::string out;
    for (auto _ : state) {
        out.clear();
        output.invalidate();
        output.render(screen, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_FullRedraw);

void BM_OneChangedCell(benchmark::State& state) {
    ScreenBuffer screen = desktopWithWindowAndDialog();
    TerminalOutput output;
    std::string out;
    output.render(screen, out);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        screen.at(50, 12) = Cell{static_cast<std::uint8_t>(flip ? 'X' : 'Y'), 0x1E};
        out.clear();
        output.render(screen, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OneChangedCell);

// No change at all: the comparison of the whole screen, and nothing written.
void BM_UnchangedFrame(benchmark::State& state) {
    const ScreenBuffer screen = desktopWithWindowAndDialog();
    TerminalOutput output;
    std::string out;
    output.render(screen, out);
    for (auto _ : state) {
        out.clear();
        output.render(screen, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_UnchangedFrame);

}  // namespace
