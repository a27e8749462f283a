/*
 * Keeps the last byte count and formats it afresh at each repaint, so the unit follows the width
 * the view has then.
 */
#include "shell/heap_view.h"

namespace snibox::shell {

HeapView::HeapView(const ui::Rect& bounds) : View(bounds) {
    setGrowMode(ui::gfGrowAll);
    setEventMask(0);
}

// Tries bytes, then KB; MB is returned without a width test. Division cuts off: 10000000 needs 18
// characters, so width 17 gives "9765 KB frei".
Cp437Text HeapView::formatFree(std::uint64_t freeBytes, int width) {
    const std::string suffix = " Byte frei";
    std::string text = std::to_string(freeBytes) + suffix;
    if (static_cast<int>(text.size()) <= width) return Cp437Text(std::move(text));
    text = std::to_string(freeBytes / 1024) + " KB frei";
    if (static_cast<int>(text.size()) <= width) return Cp437Text(std::move(text));
    return Cp437Text(std::to_string(freeBytes / 1024 / 1024) + " MB frei");
}

void HeapView::draw() {
    ui::DrawBuffer b;
    const std::uint8_t color = getColor(2);
    // The first cell stays blank: it parts the number from the status line's hint.
    b.moveChar(0, ' ', color, width());
    b.moveStr(1, formatFree(shown_, width() - 1), color);
    writeLine(0, 0, width(), 1, b);
}

void HeapView::update(std::uint64_t freeBytes) {
    // first_ lets a first value of 0 through, though it equals the initial shown_.
    if (!first_ && freeBytes == shown_) return;
    first_ = false;
    shown_ = freeBytes;
    drawView();
}

}  // namespace snibox::shell
