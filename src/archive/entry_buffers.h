#pragma once
// The two entry buffers, allocated once per program run: the current entry's text, and
// packed data while it is read or written.
#include <cstdint>
#include <vector>

#include "archive/swag_format.h"

namespace snibox {

struct EntryBuffers {
    std::vector<std::uint8_t> text = std::vector<std::uint8_t>(kEntryBufferSize);    // TextBuffer
    std::vector<std::uint8_t> packed = std::vector<std::uint8_t>(kEntryBufferSize);  // PackedBuffer
};

}  // namespace snibox
