#include "shell/heap_view.h"

#include <fstream>
#include <sstream>

namespace snibox::shell {

HeapView::HeapView(const ui::Rect& bounds) : View(bounds) {
    setGrowMode(ui::gfGrowAll);
    setEventMask(0);
}

std::string HeapView::formatFree(std::uint64_t freeBytes, int width) {
    const std::string suffix = " Byte frei";
    std::string text = std::to_string(freeBytes) + suffix;
    if (static_cast<int>(text.size()) <= width) return text;
    text = std::to_string(freeBytes / 1024) + " KB frei";
    if (static_cast<int>(text.size()) <= width) return text;
    return std::to_string(freeBytes / (1024 * 1024)) + " MB frei";
}

void HeapView::draw() {
    ui::DrawBuffer b;
    const std::uint8_t color = getColor(2);
    b.moveChar(0, ' ', color, width());
    b.moveStr(0, formatFree(shown_, width()), color);
    writeLine(0, 0, width(), 1, b);
}

void HeapView::update(std::uint64_t freeBytes) {
    if (!first_ && freeBytes == shown_) return;
    first_ = false;
    shown_ = freeBytes;
    drawView();
}

std::uint64_t availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            std::istringstream fields(line.substr(13));
            std::uint64_t kilobytes = 0;
            fields >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

}  // namespace snibox::shell
