#pragma once
// Reading a source file of at most 64000 bytes into the text buffer, for a new entry or
// an edited text.
#include <cstdint>
#include <optional>
#include <string>

#include "archive/entry_buffers.h"

namespace snibox {

enum class SourceReadError { TooLarge, Unreadable };

struct SourceReadResult {
    std::optional<SourceReadError> error;
    std::uint16_t textLength = 0;
    std::string detail;  // the system's text for an unreadable file
    bool ok() const { return !error; }
};

// Fills the whole text buffer with blanks, then reads the file into it. A file of more
// than 64000 bytes is refused, and so is anything that is not an ordinary file.
SourceReadResult readSourceFile(const std::string& fileName, EntryBuffers& buffers);

// The message for a failed read (UTF-8).
std::string sourceReadErrorText(const SourceReadResult& result, const std::string& fileName);

}  // namespace snibox
