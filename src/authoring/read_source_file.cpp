/*
 * Reads a source file into the shared text buffer, byte for byte or converted to code page 437,
 * and words the message for a failure. An IoError is caught and comes back in the result. The
 * buffer is blanked as soon as the file is open, so even a refusal for size costs the text that
 * was there, and a caller that still needs it must load it again.
 */
#include "authoring/read_source_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "authoring/linux_text_import.h"
#include "platform/binary_file.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

// A UTF-8 character takes at most three bytes where code page 437 has one.
constexpr std::uint64_t kLargestLinuxFile = 3 * static_cast<std::uint64_t>(kEntryBufferSize);

}  // namespace

SourceReadResult readSourceFile(const std::string& fileName, EntryBuffers& buffers, SourceBytes bytes) {
    SourceReadResult result;
    // A device or a pipe would give endless or no bytes, and opening a pipe would wait
    // for a writer: only ordinary files are read.
    struct stat st;
    // A directory or a failed stat passes this test and is left to BinaryFile.
    if (::stat(fileName.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        result.error = SourceReadError::Unreadable;
        result.detail = "keine gewöhnliche Datei";
        result.notOrdinaryFile = true;
        return result;
    }
    try {
        BinaryFile file(fileName, BinaryFile::Mode::Read);
        std::fill(buffers.text.begin(), buffers.text.end(), ' ');
        const std::uint64_t size = file.size();
        // With a buffer of 64000 bytes a Linux file may have up to 192000 here; its converted
        // length is checked again below.
        if (size > (bytes == SourceBytes::FromLinux ? kLargestLinuxFile : kEntryBufferSize)) {
            result.error = SourceReadError::TooLarge;
            return result;
        }
        if (bytes == SourceBytes::AsStored) {
            const std::size_t got = file.readAt(0, buffers.text.data(), static_cast<std::size_t>(size));
            result.textLength = static_cast<std::uint16_t>(got);
            return result;
        }
        std::string raw(static_cast<std::size_t>(size), '\0');
        // Cut to the bytes really read, so that the conversion does not see the NULs the string
        // was filled with.
        raw.resize(file.readAt(0, raw.data(), raw.size()));
        const ImportedText text = importLinuxText(raw);
        if (text.cp437.size() > kEntryBufferSize) {
            result.error = SourceReadError::TooLarge;
            return result;
        }
        std::copy(text.cp437.begin(), text.cp437.end(), buffers.text.begin());
        result.textLength = static_cast<std::uint16_t>(text.cp437.size());
        result.replaced = text.replaced;
    } catch (const IoError& e) {
        result.error = SourceReadError::Unreadable;
        result.detail = e.systemText();
        result.errorNumber = e.problem() == IoProblem::System ? e.errorNumber() : 0;
    }
    return result;
}

std::string sourceReadErrorText(const SourceReadResult& result, const std::string& fileName) {
    if (result.error == SourceReadError::TooLarge)
        return "Datei überschreitet das Limit für SWG-Schnipsel von 64000 Byte!";
    return "Die Datei " + fileName + "\nkann nicht gelesen werden:\n" + result.detail;
}

}  // namespace snibox
