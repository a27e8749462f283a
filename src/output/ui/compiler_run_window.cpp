/*
 * Builds a centred dialog whose one text line is composed anew from the stored seconds whenever it
 * is asked for.
 */
#include "output/ui/compiler_run_window.h"

#include <algorithm>
#include <string>

#include "platform/codepage437.h"
#include "ui/param_text.h"

namespace snibox {

namespace {

constexpr int kWidth = 46;
constexpr int kHeight = 5;

ui::Rect centred(const ui::Rect& desktop) {
    // On a desktop 80 wide x is (80 - 46) / 2 = 17; one narrower than the window gives 0, not a
    // negative place.
    const int x = std::max(0, (desktop.width() - kWidth) / 2);
    const int y = std::max(0, (desktop.height() - kHeight) / 2);
    return {x, y, x + kWidth, y + kHeight};
}

}  // namespace

CompilerRunWindow::CompilerRunWindow(const ui::Rect& desktop) : ui::Dialog(centred(desktop), "Compiler") {
    setFlags(0);
    const Cp437Text running = dosText("Compiler läuft ... ");
    // The lambda reads seconds_ through this, so showSeconds has only to store and redraw.
    add<ui::ParamText>(ui::Rect(2, 2, kWidth - 2, 3), [this, running] {
        return Cp437Text(1, ui::kCentreMark) + running + Cp437Text(std::to_string(seconds_)) + " s" +
               "   (Esc bricht ab)";
    });
}

void CompilerRunWindow::showSeconds(std::int64_t seconds) {
    if (seconds == seconds_) return;
    seconds_ = seconds;
    drawView();
}

}  // namespace snibox
