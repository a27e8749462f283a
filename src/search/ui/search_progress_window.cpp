/*
 * Shows a running scan through text views that call back for their content, so the caller only
 * changes its SearchProgress and calls refresh(). The window keeps a reference to that object,
 * which must therefore outlive it.
 */
#include "search/ui/search_progress_window.h"

#include "platform/codepage437.h"
#include "program/command_ids.h"
#include "search/ui/progress_bar.h"
#include "ui/param_text.h"

namespace snibox {

namespace {

constexpr std::uint8_t kProgressBarAttribute = 0x3B;
// Entries of the window's palette: the fixed texts take the first, the file name the
// sixth; the numbers draw as static text does.
constexpr std::uint8_t kFixedTextColour = 1;
constexpr std::uint8_t kFileNameColour = 6;

}  // namespace

SearchProgressWindow::SearchProgressWindow(const Cp437Text& title, const SearchProgress& progress)
    : ui::Window(ui::Rect(10, 6, 70, 15), title), progress_(progress) {
    setFlags(0);
    setHelpCtx(shell::hcSearchingAll);
    // A lambda that captures this reference by reference is bound to the caller's object, not to
    // the local name, so it stays valid after the constructor returns.
    const SearchProgress& p = progress_;
    // The gaps leave room for the live values: drawn from column 3, "Datei" starts at 34 and "von"
    // at 46, with the file name at 16 to 29 and the first number at 40 to 44.
    const Cp437Text scanning = "Durchsuche:" + Cp437Text(20, ' ') + "Datei" + Cp437Text(7, ' ') + "von";
    add<ui::ParamText>(
        ui::Rect(3, 2, 50, 3), [scanning]() -> const Cp437Text& { return scanning; }, kFixedTextColour);
    add<ui::ParamText>(
        ui::Rect(16, 2, 30, 3), [&p]() -> const Cp437Text& { return p.currentArchiveName; }, kFileNameColour);
    add<ui::ParamText>(ui::Rect(40, 2, 45, 3), [&p] { return Cp437Text(std::to_string(p.filesBegun)); });
    add<ui::ParamText>(ui::Rect(50, 2, 55, 3), [&p] { return Cp437Text(std::to_string(p.archiveCount)); });
    bar_ = add<ProgressBar>(ui::Rect(3, 4, 56, 6), kProgressBarAttribute);
    const Cp437Text found = dosText("Gefundene Einträge:");
    add<ui::ParamText>(
        ui::Rect(3, 7, 25, 8), [found]() -> const Cp437Text& { return found; }, kFixedTextColour);
    add<ui::ParamText>(ui::Rect(26, 7, 30, 8), [&p] { return Cp437Text(std::to_string(p.foundCount)); });
    refresh();
}

void SearchProgressWindow::refresh() {
    // The bar holds its own copy of the counts, so it is handed the new ones before the window is
    // drawn.
    bar_->setProgress(progress_.filesBegun, progress_.archiveCount);
    drawView();
}

}  // namespace snibox
