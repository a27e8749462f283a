#pragma once
// Writing an entry whose text lies in the working file passes that text through the text
// buffer. Operations that write entries elsewhere while the archive stays open keep the
// current entry's text with this and put it back when done.
#include <vector>

#include "archive/open_archive.h"

namespace snibox {

class TextBufferKeeper {
public:
    TextBufferKeeper(ArchiveState& state, bool needed) : state_(state) {
        if (needed) saved_ = state.buffers.text;
    }
    ~TextBufferKeeper() {
        if (!saved_.empty()) state_.buffers.text = std::move(saved_);
    }
    TextBufferKeeper(const TextBufferKeeper&) = delete;
    TextBufferKeeper& operator=(const TextBufferKeeper&) = delete;

private:
    ArchiveState& state_;
    std::vector<std::uint8_t> saved_;
};

}  // namespace snibox
