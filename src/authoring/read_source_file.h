#pragma once
// Reading a source file of at most 64000 bytes into the text buffer, for a new entry or
// an edited text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/entry_buffers.h"

namespace snibox {

enum class SourceReadError { TooLarge, Unreadable };

// How the file's bytes become the text: as they are (the editor's own file), or as a
// source file from the Linux side (see linux_text_import.h).
enum class SourceBytes { AsStored, FromLinux };

struct SourceReadResult {
    std::optional<SourceReadError> error;
    std::uint16_t textLength = 0;
    std::string detail;            // the system's text for an unreadable file
    bool notOrdinaryFile = false;  // a device, a pipe or a socket
    int errorNumber = 0;           // the system's errno, when it refused
    std::size_t replaced = 0;      // FromLinux: characters code page 437 lacks, now "?"
    bool ok() const { return !error; }
};

// Fills the whole text buffer with blanks, then reads the file into it. A file of more
// than 64000 bytes is refused (FromLinux: a text of more than 64000 bytes once converted),
// and so is anything that is not an ordinary file.
SourceReadResult readSourceFile(const std::string& fileName, EntryBuffers& buffers,
                                SourceBytes bytes = SourceBytes::AsStored);

// The message for a failed read (UTF-8).
std::string sourceReadErrorText(const SourceReadResult& result, const std::string& fileName);

}  // namespace snibox
