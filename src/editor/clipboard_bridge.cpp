/*
 * Moves text between the editor and an adapter's clipboard through one fixed block. Copying
 * completes the line ends and checks the size before it opens the clipboard; pasting has to open
 * it first, since the length is known only after fetching. Both call close before returning once
 * opening has succeeded.
 */
#include "editor/clipboard_bridge.h"

#include <algorithm>

namespace snibox {

ClipboardBridge::ClipboardBridge(bool allocate, ClipboardAdapter* adapter) : adapter_(adapter) {
    if (allocate) block_.resize(kTransferBlockSize);
}

// With limit 4, the bytes a CR b become a CR LF b and fit; with limit 3 they yield nothing. The
// size is checked after each input byte, so the result overshoots the limit by two bytes at most.
std::optional<std::vector<std::uint8_t>> completeLineEnds(std::span<const std::uint8_t> text, std::size_t limit) {
    std::vector<std::uint8_t> out;
    out.reserve(std::min(text.size() + 16, limit));
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out.push_back('\n');
        if (out.size() > limit) return std::nullopt;
    }
    return out;
}

bool ClipboardBridge::openWithRecovery() {
    if (adapter_->open()) return true;
    if (adapter_->close() && adapter_->open()) return true;
    warn(ClipboardWarning::inUse);
    return false;
}

bool ClipboardBridge::copy(std::span<const std::uint8_t> text) {
    if (!available()) return false;
    const auto completed = completeLineEnds(text, block_.size());
    if (!completed) {
        warn(ClipboardWarning::tooLarge);
        return false;
    }
    if (!openWithRecovery()) return false;
    std::copy(completed->begin(), completed->end(), block_.begin());
    const std::span<const std::uint8_t> piece(block_.data(), completed->size());
    const bool handed = adapter_->empty() && adapter_->setText(piece);
    // Runs even when emptying or setting failed; a failed close also makes the copy fail.
    const bool closed = adapter_->close();
    return handed && closed;
}

std::size_t ClipboardBridge::paste() {
    if (!pasteAvailable()) return 0;
    if (!openWithRecovery()) return 0;
    const std::optional<std::string> text = adapter_->getText();
    adapter_->close();
    if (!text) return 0;
    std::size_t length = text->size();
    while (length > 0 && (*text)[length - 1] == '\0') --length;
    if (length > block_.size()) {
        warn(ClipboardWarning::tooLarge);
        return 0;
    }
    std::copy(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(length), block_.begin());
    return length;
}

}  // namespace snibox
