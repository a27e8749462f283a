/*
 * Reads a source file through the shared entry buffers and returns its converted text, or says on
 * standard error why that failed.
 */
#include "cli/source_import.h"

#include <cstdio>

#include "authoring/read_source_file.h"
#include "cli/english_reason.h"
#include "cli/swg_commands.h"

namespace snibox::cli {

std::optional<std::string> readSourceForEntry(const std::string& file, EntryBuffers& buffers) {
    const SourceReadResult read = readSourceFile(file, buffers, SourceBytes::FromLinux);
    if (!read.ok()) {
        // The size and the kind of file are asked first, as they have messages of their own; the
        // system's error or the reader's detail serves for the rest.
        if (read.error == SourceReadError::TooLarge)
            fail(file + ": larger than 64000 bytes");
        else if (read.notOrdinaryFile)
            fail(file + ": not an ordinary file");
        else
            fail(file + ": " + (read.errorNumber != 0 ? reasonText(read.errorNumber) : read.detail));
        return std::nullopt;
    }
    reportReplaced(file, read.replaced);
    // A copy, so the caller may use the same buffers for the next file.
    return std::string(reinterpret_cast<const char*>(buffers.text.data()), read.textLength);
}

void reportReplaced(const std::string& file, std::size_t count) {
    if (count == 0) return;
    std::fprintf(stderr,
                 "swg: %s: %zu character%s not in code page 437 became \"?\"\n",
                 file.c_str(),
                 count,
                 count == 1 ? "" : "s");
}

}  // namespace snibox::cli
