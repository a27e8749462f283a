/*
 * Keeps the text as two runs at the ends of one block, so an edit at the cursor moves no other
 * text. The text length follows from the block size and gapLen_, which is why removing only widens
 * the gap. An edit elsewhere needs moveGap first.
 */
#include "editor/gap_buffer.h"

#include <cstring>
#include <new>

namespace snibox {

bool GapBuffer::resize(std::size_t newSize, std::size_t tail) {
    const std::size_t oldSize = block_.size();
    if (newSize == oldSize) return true;
    const std::size_t keepFrom = curPtr_ + gapLen_ - tail;  // tail and text after the gap
    const std::size_t keep = oldSize - keepFrom;
    // Refuses a size that would make the text before the gap overlap the kept part.
    if (newSize < curPtr_ + keep) return false;
    if (newSize > oldSize) {
        try {
            block_.resize(newSize);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // When growing, the block must be enlarged before the move; when shrinking, the move comes
        // first, or the cut would lose the end of the text.
        std::memmove(block_.data() + newSize - keep, block_.data() + keepFrom, keep);
    } else {
        std::memmove(block_.data() + newSize - keep, block_.data() + keepFrom, keep);
        block_.resize(newSize);
    }
    gapLen_ = gapLen_ + newSize - oldSize;
    return true;
}

void GapBuffer::release() {
    block_.clear();
    block_.shrink_to_fit();
    curPtr_ = 0;
    gapLen_ = 0;
}

void GapBuffer::moveGap(std::size_t p) {
    if (p > curPtr_) {
        const std::size_t n = p - curPtr_;
        std::memmove(block_.data() + curPtr_, block_.data() + curPtr_ + gapLen_, n);
    } else if (p < curPtr_) {
        const std::size_t n = curPtr_ - p;
        // The ranges may overlap, hence memmove.
        std::memmove(block_.data() + p + gapLen_, block_.data() + p, n);
    }
    curPtr_ = p;
}

void GapBuffer::setTextAtEnd(std::size_t length) {
    curPtr_ = 0;
    gapLen_ = block_.size() - length;
}

void GapBuffer::removeBefore(std::size_t n) {
    curPtr_ -= n;
    gapLen_ += n;
}

void GapBuffer::removeAfter(std::size_t n) { gapLen_ += n; }

void GapBuffer::insert(const std::uint8_t* source, std::size_t n) {
    if (n != 0) std::memmove(block_.data() + curPtr_, source, n);
    curPtr_ += n;
    gapLen_ -= n;
}

}  // namespace snibox
