#pragma once
// The bridge to the desktop's system clipboard, with its transfer block of 65504 bytes.
// The block exists from start-up to the end of the run whether or not a system clipboard
// can be reached: the editor's insert-file operation reads files through it. Without an
// adapter that can copy, the bridge reports itself unavailable; the application then
// disables the commands "copy to" and "paste from" the system clipboard, and Alt makes no
// difference to copy, cut and paste.
//
// Each transfer opens the clipboard (closing and opening once more when that fails), and
// closes it again. Copying completes the line ends (a CR without LF gets one) and never
// adds a zero byte; pasting drops trailing zero bytes. What does not fit the block is
// refused whole, never cut.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "editor/clipboard_adapter.h"

namespace snibox {

inline constexpr std::size_t kTransferBlockSize = 65504;  // 0xFFE0

enum class ClipboardWarning {
    inUse,     // the clipboard cannot be opened, nor closed and opened again
    tooLarge,  // the text does not fit the transfer block
};

class ClipboardBridge {
public:
    // Obtains the transfer block (allocate = false models a failed allocation).
    explicit ClipboardBridge(bool allocate = true, ClipboardAdapter* adapter = nullptr);
    ClipboardBridge(const ClipboardBridge&) = delete;
    ClipboardBridge& operator=(const ClipboardBridge&) = delete;

    void setAdapter(ClipboardAdapter* adapter) { adapter_ = adapter; }
    // Called with each warning; the screen side shows it.
    void setWarning(std::function<void(ClipboardWarning)> warn) { warn_ = std::move(warn); }

    // The transfer block, empty when it could not be obtained.
    std::span<std::uint8_t> transferBlock() { return block_; }
    bool hasTransferBlock() const { return !block_.empty(); }

    // Can text be handed to the system clipboard, and fetched from it?
    bool available() const { return hasTransferBlock() && adapter_ && adapter_->canCopy(); }
    bool pasteAvailable() const { return available() && adapter_->canPaste(); }
    // Hands text to the system clipboard; false when that did not succeed.
    bool copy(std::span<const std::uint8_t> text);
    // Fetches the system clipboard's text into the transfer block; returns its length.
    std::size_t paste();

private:
    bool openWithRecovery();
    void warn(ClipboardWarning warning) const {
        if (warn_) warn_(warning);
    }

    std::vector<std::uint8_t> block_;
    ClipboardAdapter* adapter_ = nullptr;
    std::function<void(ClipboardWarning)> warn_;
};

// The text with every CR that no LF follows completed to CR LF; nothing when the result
// would not fit within limit bytes.
std::optional<std::vector<std::uint8_t>> completeLineEnds(std::span<const std::uint8_t> text, std::size_t limit);

}  // namespace snibox
