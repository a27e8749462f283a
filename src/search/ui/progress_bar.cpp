/*
 * Turns a count of a total into full and half cells and draws them as a bar, redrawn each time
 * setProgress() stores new counts.
 */
#include "search/ui/progress_bar.h"

#include "ui/draw_buffer.h"

namespace snibox {

namespace {
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kLeftHalfBlock = 221;
}  // namespace

ProgressCells progressCells(int width, std::uint32_t current, std::uint32_t total) {
    if (total == 0 || width <= 0) return {};
    // 64 bits keep the products below from overflowing with large counts.
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    const std::uint64_t c = std::min(current, total);
    ProgressCells cells;
    cells.full = static_cast<int>(w * c / total);
    // Width 53 at 3 of 4: 39 full cells, and 79 > 78 adds the half. At 1 of 4: 13 full cells, and
    // 26 > 26 fails, so none.
    cells.half = 2 * w * c / total > 2 * static_cast<std::uint64_t>(cells.full);
    return cells;
}

ProgressBar::ProgressBar(const ui::Rect& bounds, std::uint8_t attribute) : ui::View(bounds), attribute_(attribute) {}

void ProgressBar::setProgress(std::uint32_t current, std::uint32_t total) {
    current_ = current;
    total_ = total;
    drawView();
}

void ProgressBar::draw() {
    const ProgressCells cells = progressCells(width(), current_, total_);
    ui::DrawBuffer row;
    row.moveChar(0, ' ', attribute_, width());
    row.moveChar(0, kFullBlock, attribute_, cells.full);
    // A half cell occurs only below the full width, so this column is inside the bar.
    if (cells.half) row.putChar(cells.full, kLeftHalfBlock);
    for (int y = 0; y < height(); ++y) writeLine(0, y, width(), 1, row);
}

}  // namespace snibox
