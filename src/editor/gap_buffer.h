#pragma once
// The editor's text block: one block of bufSize bytes with the gap at the cursor. Text
// position p lives at byte p before the cursor and at byte p + gapLen from the cursor on.
// The last bytes of the gap may hold a tail (the undo store) that survives resizing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace snibox {

inline constexpr std::size_t kBufferStep = 4096;
// The largest block, and so the largest text: 0xFFF0 bytes.
inline constexpr std::size_t kMaxBufferSize = 65520;
// Requests above this many bytes get the largest block.
inline constexpr std::size_t kLargestSteppedSize = 15 * kBufferStep;

// The size policy: 0 gives one step, more than 61440 gives the largest block, anything
// else is raised to the next multiple of the step.
constexpr std::size_t bufferSizeFor(std::size_t request) {
    if (request == 0) return kBufferStep;
    if (request > kLargestSteppedSize) return kMaxBufferSize;
    return (request + kBufferStep - 1) / kBufferStep * kBufferStep;
}

class GapBuffer {
public:
    std::size_t bufSize() const { return block_.size(); }
    std::size_t bufLen() const { return block_.size() - gapLen_; }
    std::size_t gapLen() const { return gapLen_; }
    std::size_t curPtr() const { return curPtr_; }

    // The byte at text position p (p < bufLen).
    std::uint8_t at(std::size_t p) const { return block_[p < curPtr_ ? p : p + gapLen_]; }

    // Changes the block to exactly newSize bytes (at least bufLen + tail), keeping the
    // text after the gap and the last `tail` bytes of the gap at the block's end. False
    // when the memory cannot be obtained; the block is then unchanged.
    bool resize(std::size_t newSize, std::size_t tail);
    // Releases the block: size 0, no text.
    void release();

    // Moves the gap to text position p, copying the bytes in between across it. The tail
    // of the gap is not kept: callers empty the undo store when the cursor moves.
    void moveGap(std::size_t p);

    // Declares the last `length` bytes of the block to be the text, the cursor at 0.
    void setTextAtEnd(std::size_t length);

    // Removes n bytes before the gap (they join the gap's start) or after it (they join
    // the gap's end, just behind the tail).
    void removeBefore(std::size_t n);
    void removeAfter(std::size_t n);
    // Copies n bytes to the cursor and advances it; n must fit the gap less its tail.
    void insert(const std::uint8_t* source, std::size_t n);

    // The last n bytes of the gap (where the undo store lives).
    std::uint8_t* gapTail(std::size_t n) { return block_.data() + curPtr_ + gapLen_ - n; }
    const std::uint8_t* gapTail(std::size_t n) const { return block_.data() + curPtr_ + gapLen_ - n; }
    // Raw access for moving bytes within the block.
    std::uint8_t* data() { return block_.data(); }

    std::span<const std::uint8_t> beforeGap() const { return {block_.data(), curPtr_}; }
    std::span<const std::uint8_t> afterGap() const {
        return {block_.data() + curPtr_ + gapLen_, block_.size() - curPtr_ - gapLen_};
    }

private:
    std::vector<std::uint8_t> block_;
    std::size_t curPtr_ = 0;
    std::size_t gapLen_ = 0;
};

}  // namespace snibox
