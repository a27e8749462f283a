/*
 * Packs texts into entries and writes them out as a complete archive: header and data for each
 * entry in turn, then the description with the entry count. Both writeNewArchive forms share
 * writeOrThrow and turn its IoError into a failed outcome; one leaves the commit to the caller,
 * the other creates the output itself and commits once everything is written. The headers in the
 * caller's list are updated on the way.
 */
#include "archive/entry_packing.h"

#include "archive/crc16.h"
#include "platform/io_error.h"

namespace snibox {

const std::uint8_t* packEntryText(LzhufCodec& codec, EntryHeader& header, const std::uint8_t* text,
                                  std::uint32_t length, std::uint8_t* packed) {
    // The cast to 16 bits needs a length below 65536; writeOrThrow makes sure of it by refusing
    // longer texts first. An empty text bypasses the encoder and ends up stored, with both sizes
    // and the CRC 0.
    const std::uint16_t packedLength =
        length == 0 ? 0 : codec.encode(text, static_cast<std::uint16_t>(length), packed, kEntryBufferSize);
    // A tie counts as no gain: 500 bytes that pack to 500 are stored as they are.
    const bool compressed = packedLength < length;
    header.setMethod(compressed ? "-sw1-"_cp437 : "-sw0-"_cp437);
    header.setUnpackedSize(length);
    header.setPackedSize(compressed ? packedLength : length);
    header.setCrc(Crc16(text, length));
    return compressed ? packed : text;
}

namespace {

void writeOrThrow(SafeReplace& output, Cp437View subject, std::vector<NewEntry>& entries, LzhufCodec& codec,
                  std::string_view banner) {
    // Entry numbers and the description's count are 16-bit: more would make a file nothing opens.
    if (entries.size() > kMaxEntries) throw IoError(output.targetPath(), IoProblem::TooLarge);
    std::vector<std::uint8_t> packed(kEntryBufferSize);
    std::uint8_t stored[kHeaderRecordSize];
    for (auto& entry : entries) {
        if (entry.text.size() > kEntryBufferSize) throw IoError(output.targetPath(), IoProblem::TooLarge);
        const auto* text = reinterpret_cast<const std::uint8_t*>(entry.text.data());
        const auto length = static_cast<std::uint32_t>(entry.text.size());
        const std::uint8_t* data = packEntryText(codec, entry.header, text, length, packed.data());
        // packEntryText must have run by now, since it sets the sizes and CRC that toStored puts
        // into the buffer. toStored returns the number of bytes to write.
        output.file().write(stored, entry.header.toStored(stored));
        output.file().write(data, entry.header.packedSize());
    }
    const auto description = ArchiveDescription::make(banner, subject, static_cast<std::uint16_t>(entries.size()));
    output.file().write(description.bytes.data(), description.bytes.size());
}

}  // namespace

ArchiveOutcome writeNewArchive(SafeReplace& output, Cp437View subject, std::vector<NewEntry>& entries,
                               LzhufCodec& codec, std::string_view banner) {
    ArchiveOutcome outcome;
    try {
        writeOrThrow(output, subject, entries, codec, banner);
    } catch (const IoError& e) {
        outcome.fail(ioFailureMessage(e));
    }
    return outcome;
}

ArchiveOutcome writeNewArchive(const std::string& path, Cp437View subject, std::vector<NewEntry>& entries,
                               LzhufCodec& codec, std::string_view banner) {
    ArchiveOutcome outcome;
    try {
        SafeReplace output(path);
        writeOrThrow(output, subject, entries, codec, banner);
        output.commit();
    } catch (const IoError& e) {
        outcome.fail(ioFailureMessage(e));
    }
    return outcome;
}

}  // namespace snibox
