#pragma once
// The bridge to the desktop's system clipboard, with its transfer block of 65504 bytes.
// The block exists from start-up to the end of the run whether or not a system clipboard
// can be reached: the editor's insert-file operation reads files through it. While no
// system clipboard is reachable the bridge reports itself unavailable; the application
// then disables the commands "copy to" and "paste from" the system clipboard, and Alt
// makes no difference to copy, cut and paste.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace snibox {

inline constexpr std::size_t kTransferBlockSize = 65504;  // 0xFFE0

class ClipboardBridge {
public:
    // Obtains the transfer block (allocate = false models a failed allocation).
    explicit ClipboardBridge(bool allocate = true);
    virtual ~ClipboardBridge() = default;
    ClipboardBridge(const ClipboardBridge&) = delete;
    ClipboardBridge& operator=(const ClipboardBridge&) = delete;

    // The transfer block, empty when it could not be obtained.
    std::span<std::uint8_t> transferBlock() { return block_; }
    bool hasTransferBlock() const { return !block_.empty(); }

    // Is a system clipboard reachable? Not yet in this program.
    virtual bool available() const { return false; }
    // Hands text to the system clipboard; false when that did not succeed.
    virtual bool copy(std::span<const std::uint8_t> text) {
        (void)text;
        return false;
    }
    // Fetches the system clipboard's text into the transfer block; returns its length.
    virtual std::size_t paste() { return 0; }

private:
    std::vector<std::uint8_t> block_;
};

}  // namespace snibox
