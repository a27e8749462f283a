/*
 * Loads a source file into the text buffer and words the message for a failed read. A file error
 * comes back in the result, not as an exception: IoError is caught and its system text kept as the
 * detail.
 */
#include "authoring/read_source_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/binary_file.h"
#include "platform/io_error.h"

namespace snibox {

SourceReadResult readSourceFile(const std::string& fileName, EntryBuffers& buffers) {
    SourceReadResult result;
    // A device or a pipe would give endless or no bytes, and opening a pipe would wait
    // for a writer: only ordinary files are read.
    struct stat st;
    // A failed stat and a directory both pass on to BinaryFile, whose IoError then supplies the
    // system's text.
    if (::stat(fileName.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        result.error = SourceReadError::Unreadable;
        result.detail = "keine gewöhnliche Datei";
        return result;
    }
    try {
        BinaryFile file(fileName, BinaryFile::Mode::Read);
        // Blanked before the size check: a file that is too large leaves the buffer blank, one
        // that cannot be opened leaves it as it was.
        std::fill(buffers.text.begin(), buffers.text.end(), ' ');
        const std::uint64_t size = file.size();
        if (size > kEntryBufferSize) {
            result.error = SourceReadError::TooLarge;
            return result;
        }
        const std::size_t got = file.readAt(0, buffers.text.data(), static_cast<std::size_t>(size));
        result.textLength = static_cast<std::uint16_t>(got);
    } catch (const IoError& e) {
        result.error = SourceReadError::Unreadable;
        result.detail = e.systemText();
    }
    return result;
}

std::string sourceReadErrorText(const SourceReadResult& result, const std::string& fileName) {
    if (result.error == SourceReadError::TooLarge) return "Datei überschreitet das Limit für SWG-Schnipsel von 64000 Byte!";
    return "Die Datei " + fileName + "\nkann nicht gelesen werden:\n" + result.detail;
}

}  // namespace snibox
