#include "archive/entry_packing.h"

#include <unistd.h>

#include <cstdio>

#include "archive/crc16.h"
#include "platform/io_error.h"

namespace snibox {

const std::uint8_t* packEntryText(LzhufCodec& codec, EntryHeader& header, const std::uint8_t* text,
                                  std::uint32_t length, std::uint8_t* packed) {
    const std::uint16_t packedLength =
        length == 0 ? 0 : codec.encode(text, static_cast<std::uint16_t>(length), packed, kEntryBufferSize);
    const bool compressed = packedLength < length;
    header.setMethod(compressed ? "-sw1-" : "-sw0-");
    header.setUnpackedSize(length);
    header.setPackedSize(compressed ? packedLength : length);
    header.setCrc(Crc16(text, length));
    return compressed ? packed : text;
}

void writeNewArchive(const std::string& path, std::string_view subject, std::vector<NewEntry>& entries,
                     LzhufCodec& codec, std::string_view banner) {
    const std::string temporary = path + ".$$$";
    std::vector<std::uint8_t> packed(kEntryBufferSize);
    try {
        BinaryFile output(temporary, BinaryFile::Mode::CreateTruncate);
        std::uint8_t stored[kHeaderRecordSize];
        for (auto& entry : entries) {
            if (entry.text.size() > kEntryBufferSize) throw IoError(path, "Text größer als 64000 Bytes");
            const auto* text = reinterpret_cast<const std::uint8_t*>(entry.text.data());
            const auto length = static_cast<std::uint32_t>(entry.text.size());
            const std::uint8_t* data = packEntryText(codec, entry.header, text, length, packed.data());
            output.write(stored, entry.header.toStored(stored));
            output.write(data, entry.header.packedSize());
        }
        const auto description =
            ArchiveDescription::make(banner, subject, static_cast<std::uint16_t>(entries.size()));
        output.write(description.bytes.data(), description.bytes.size());
        output.sync();
        output.close();
    } catch (const IoError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const IoError error = IoError::fromErrno(path);
        ::unlink(temporary.c_str());
        throw error;
    }
}

}  // namespace snibox
