#pragma once
// The byte layout of a SWAG archive: a sequence of entries (header, then data), ended by
// the 130-byte description record. All integers are little-endian; texts are a length
// byte followed by code-page-437 characters inside a field of fixed capacity.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/codepage437.h"

namespace snibox {

inline constexpr std::size_t kEntryBufferSize = 64000;        // the most an entry's text or data may hold
inline constexpr std::size_t kHeaderRecordSize = 268;         // a header as held in memory
inline constexpr std::size_t kDescriptionSize = 130;          // the record that ends every archive
inline constexpr std::uint8_t kLastNonHeaderSize = 176;       // a size byte above this marks an entry header
inline constexpr std::uint8_t kHeaderSizeBase = 187;          // size = 187 + length of the source field
inline constexpr std::size_t kStoredSourceCapacity = 68;      // keeps the size within one byte on disk
inline constexpr std::size_t kMaxEntries = 65535;             // entry numbers are 16-bit
inline constexpr std::size_t kLargestStoredHeader = 255 + 2;  // the size byte, plus 2
// The most bytes an archive can hold: every entry at its largest header and data, and
// the description. A longer file is no archive, and nothing reads it as one.
inline constexpr std::uint64_t kLargestArchive =
    std::uint64_t{kMaxEntries} * (kLargestStoredHeader + kEntryBufferSize) + kDescriptionSize;

// The bits of the header's flags byte.
enum EntryFlag : std::uint8_t {
    efDeleted = 0x01,           // "-"
    efAdded = 0x02,             // "+"
    efEdited = 0x04,            // "E"
    efMarked = 0x08,            // shown as 0x10, the right-pointing triangle
    efExtractedEarlier = 0x10,  // "x"
    efExtracted = 0x20,         // "X"
    efCompileFailed = 0x40,     // "?"
    efCompiled = 0x80,          // "C"
};
// Flags that survive saving (0x20 is stored as 0x10).
inline constexpr std::uint8_t kStorableFlags =
    efMarked | efExtractedEarlier | efExtracted | efCompileFailed | efCompiled;

// Field offsets of a header.
namespace hdr {
inline constexpr std::size_t kSize = 0;
inline constexpr std::size_t kChecksum = 1;
inline constexpr std::size_t kMethod = 2;
inline constexpr std::size_t kMethodKind = 5;  // "0" means stored, anything else LZHUF
inline constexpr std::size_t kPackedSize = 7;
inline constexpr std::size_t kUnpackedSize = 11;
inline constexpr std::size_t kTime = 15;
inline constexpr std::size_t kDate = 17;
inline constexpr std::size_t kAttributes = 19;
inline constexpr std::size_t kReserved = 21;
inline constexpr std::size_t kFlags = 24;
inline constexpr std::size_t kArchiveName = 25;
inline constexpr std::size_t kSubject = 38;
inline constexpr std::size_t kAuthor = 79;
inline constexpr std::size_t kSearchKeys = 115;
inline constexpr std::size_t kSource = 186;
inline constexpr std::size_t kCrc = 266;  // in memory; on disk the CRC stands at offset size

inline constexpr std::size_t kArchiveNameCapacity = 12;
inline constexpr std::size_t kSubjectCapacity = 40;
inline constexpr std::size_t kAuthorCapacity = 35;
inline constexpr std::size_t kSearchKeysCapacity = 70;
inline constexpr std::size_t kSourceCapacity = 79;  // in memory
}  // namespace hdr

// A date and time as DOS packs them.
struct DosDateTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    static DosDateTime unpack(std::uint16_t date, std::uint16_t time);
    std::uint16_t packedDate() const;
    std::uint16_t packedTime() const;
};

// An entry header in its 268-byte in-memory form, the CRC at offset 266.
class EntryHeader {
public:
    std::array<std::uint8_t, kHeaderRecordSize> bytes{};

    // Takes over a header block as read from a file: the CRC moves from offset size to
    // offset 266, and a flags byte written by another program (recognised by non-zero
    // reserved bytes) is dropped together with them.
    static EntryHeader fromStored(const std::uint8_t* block, std::size_t available);
    // The stored form: the CRC at offset size, the checksum set; size + 2 bytes long.
    std::size_t toStored(std::uint8_t* out) const;
    std::size_t storedLength() const { return std::size_t{size()} + 2; }

    std::uint8_t size() const { return bytes[hdr::kSize]; }
    std::uint8_t checksum() const { return bytes[hdr::kChecksum]; }
    Cp437Text method() const { return Cp437Text(std::string(reinterpret_cast<const char*>(&bytes[hdr::kMethod]), 5)); }
    bool isStored() const { return bytes[hdr::kMethodKind] == '0'; }
    void setMethod(Cp437View method);
    std::uint32_t packedSize() const { return get32(hdr::kPackedSize); }
    std::uint32_t unpackedSize() const { return get32(hdr::kUnpackedSize); }
    void setPackedSize(std::uint32_t v) { set32(hdr::kPackedSize, v); }
    void setUnpackedSize(std::uint32_t v) { set32(hdr::kUnpackedSize, v); }
    std::uint16_t time() const { return get16(hdr::kTime); }
    std::uint16_t date() const { return get16(hdr::kDate); }
    void setDateTime(const DosDateTime& when);
    DosDateTime dateTime() const { return DosDateTime::unpack(date(), time()); }
    std::uint8_t flags() const { return bytes[hdr::kFlags]; }
    void setFlags(std::uint8_t flags) { bytes[hdr::kFlags] = flags; }
    std::uint16_t crc() const { return get16(hdr::kCrc); }
    void setCrc(std::uint16_t crc) { set16(hdr::kCrc, crc); }

    Cp437Text archiveName() const { return text(hdr::kArchiveName, hdr::kArchiveNameCapacity); }
    Cp437Text subject() const { return text(hdr::kSubject, hdr::kSubjectCapacity); }
    Cp437Text author() const { return text(hdr::kAuthor, hdr::kAuthorCapacity); }
    Cp437Text searchKeys() const { return text(hdr::kSearchKeys, hdr::kSearchKeysCapacity); }
    Cp437Text source() const { return text(hdr::kSource, hdr::kSourceCapacity); }
    void setArchiveName(Cp437View v) { setText(hdr::kArchiveName, hdr::kArchiveNameCapacity, v); }
    void setSubject(Cp437View v) { setText(hdr::kSubject, hdr::kSubjectCapacity, v); }
    void setAuthor(Cp437View v) { setText(hdr::kAuthor, hdr::kAuthorCapacity, v); }
    void setSearchKeys(Cp437View v) { setText(hdr::kSearchKeys, hdr::kSearchKeysCapacity, v); }
    // Sets the source and with it the size byte; on disk the source holds at most 68
    // characters, so a longer one keeps its last 68 (the file name end is the telling part).
    void setSource(Cp437View v);

    // Text field helpers: the length byte is capped at the field's capacity when read.
    Cp437Text text(std::size_t offset, std::size_t capacity) const;
    void setText(std::size_t offset, std::size_t capacity, Cp437View value);

    // The header of a new entry: all zero, method "-sw0-", both sizes = length, dated today 03:00.
    static EntryHeader forNewEntry(Cp437View subject, Cp437View author, Cp437View keys, Cp437View source,
                                   std::uint32_t length, const std::tm& today);

private:
    std::uint16_t get16(std::size_t o) const { return static_cast<std::uint16_t>(bytes[o] | (bytes[o + 1] << 8)); }
    std::uint32_t get32(std::size_t o) const {
        return static_cast<std::uint32_t>(bytes[o]) | (static_cast<std::uint32_t>(bytes[o + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[o + 2]) << 16) | (static_cast<std::uint32_t>(bytes[o + 3]) << 24);
    }
    void set16(std::size_t o, std::uint16_t v) {
        bytes[o] = static_cast<std::uint8_t>(v);
        bytes[o + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void set32(std::size_t o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[o + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

// The record that ends every archive.
struct ArchiveDescription {
    std::array<std::uint8_t, kDescriptionSize> bytes{};

    static ArchiveDescription make(std::string_view banner, Cp437View subject, std::uint16_t entryCount);
    std::string banner() const;
    Cp437Text subject() const;
    std::uint16_t entryCount() const { return static_cast<std::uint16_t>(bytes[128] | (bytes[129] << 8)); }
    void setEntryCount(std::uint16_t count) {
        bytes[128] = static_cast<std::uint8_t>(count);
        bytes[129] = static_cast<std::uint8_t>(count >> 8);
    }
    // Whether a block reads as a description: its banner begins with "SWAG ARCHIVE PROJECT".
    bool hasSwagBanner() const;
};

inline constexpr std::string_view kBannerModified = "SWAG ARCHIVE PROJECT (c) 1994 GDSOFT modified by Snibox 3.00";
inline constexpr std::string_view kBannerCreated = "SWAG ARCHIVE PROJECT (c) 1994 GDSOFT  created by Snibox 3.00";
inline constexpr std::string_view kBannerSearchResult = "SWAG ARCHIVE PROJECT (c) 1994 GDSOFT created by Snibox 3.00";

// "DD.MM.YY (HH:MM)" for a header's date and time.
std::string formatDateText(const DosDateTime& when);

// The five flag columns of an entry's line: marked (0x10, the triangle), edited,
// deleted or added, extracted now or earlier, compiled or failed; blank where unset.
std::array<char, 5> flagColumns(std::uint8_t flags);

}  // namespace snibox
