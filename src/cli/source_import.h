#pragma once
// Source files read for new entries (add, create, import): Linux texts converted as
// Hinzufügen converts them, and what that cost told on standard error.
#include <cstddef>
#include <optional>
#include <string>

#include "archive/entry_buffers.h"

namespace snibox::cli {

// The file's text for a new entry, or nullopt after printing why it cannot be one.
std::optional<std::string> readSourceForEntry(const std::string& file, EntryBuffers& buffers);

// "FILE: N characters not in code page 437 became "?"", when there were any.
void reportReplaced(const std::string& file, std::size_t count);

}  // namespace snibox::cli
