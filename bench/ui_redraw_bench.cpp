// Redrawing a full 94 x 28 screen: desktop, menu bar, status line, a window with a list
// and a dialog with controls, painted into the screen buffer and handed to the backend.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/headless/headless_backend.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu_bar.h"
#include "ui/scroll_bar.h"
#include "ui/status_line.h"
#include "ui/window.h"

using namespace snibox::ui;
using snibox::Cp437Text;
using snibox::operator""_cp437;

// The whole view tree is built once before the loop, so the timing covers repainting alone. No
// event loop runs here, so the commands given to menu items and buttons are not triggered.
static void BM_RedrawDesktopWindowDialog(benchmark::State& state) {
    // Declared before the application, which is constructed on it, and therefore destroyed after
    // it.
    HeadlessBackend backend(94, 28);
    Application app(backend);
    Menu menu;
    menu.items = {subMenu("~P~rogramm", 0, {menuItem("~B~eenden", "Alt+X", cmQuit, 0)}),
                  subMenu("~A~rchiv", 0, {menuItem("~S~ichern", "F11", 202, 0)})};
    app.setMenuBar(std::make_unique<MenuBar>(app.menuBarBounds(), std::move(menu)));
    app.setStatusLine(std::make_unique<StatusLine>(
        app.statusLineBounds(), std::vector<StatusDef>{{0, 0xFFFF, {{"~Alt+X~ Feierabend"_cp437, 0x2D00, cmQuit}}}}));
    auto* window = app.desktop()->add<Window>(app.desktop()->getExtent(), "Liste"_cp437);
    auto* bar = window->add<ScrollBar>(Rect(93, 1, 94, 26));
    // The list takes the scroll bar as an argument, so the bar has to be created first. The two
    // meet at x = 93 without overlapping.
    auto* list = window->add<ListBox>(Rect(1, 1, 93, 26), 1, bar);
    std::vector<Cp437Text> items;
    // 200 entries are far more than the list's rectangle, 25 rows high, can show at once.
    for (int i = 0; i < 200; ++i) items.emplace_back("Eintrag " + std::to_string(i) + " - ein Betreff mit etwas Text");
    list->newList(items);
    // Lies within the window's area, so the two overlap on the screen.
    auto* dialog = app.desktop()->add<Dialog>(Rect(5, 0, 75, 23), "Programm-Einstellungen"_cp437);
    // Each group sits three rows below the last: for row = 2 the label is at y = 8, the input line
    // and the button at y = 9.
    for (int row = 0; row < 3; ++row) {
        auto* line = dialog->add<InputLine>(Rect(3, 3 + 3 * row, 50, 4 + 3 * row), 79);
        line->setText("/home/benutzer/swag/archive");
        dialog->add<Label>(Rect(3, 2 + 3 * row, 35, 3 + 3 * row), "Verzeichnis:"_cp437, line);
        dialog->add<Button>(Rect(53, 3 + 3 * row, 65, 5 + 3 * row), "W~e~chseln"_cp437, 300);
    }
    dialog->add<CheckBoxes>(
        Rect(3, 16, 50, 21),
        std::vector<Cp437Text>{
            "~m~erken"_cp437, "~I~NI"_cp437, "~B~estimmte"_cp437, "~S~icherheit"_cp437, "~n~eu"_cp437});
    dialog->add<Button>(Rect(52, 16, 65, 18), "O~K~"_cp437, cmOK, bfDefault);
    dialog->add<Button>(Rect(52, 18, 65, 20), "~A~bbrechen"_cp437, cmCancel);
    for (auto _ : state) {
        // Asks for a complete repaint in each iteration; without it later rounds could find
        // nothing left to draw.
        app.invalidate();
        app.flushScreen();
        benchmark::DoNotOptimize(app.screen().at(10, 10));
    }
}
BENCHMARK(BM_RedrawDesktopWindowDialog);
