#pragma once
// Archives put together byte by byte with the format helpers, for what no writer of the
// program makes: damaged entries, oversized ones, control characters in the header, and
// archives of tens of thousands of entries written in a moment.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "archive/crc16.h"
#include "archive/swag_format.h"

namespace snibox::testing {

struct CraftedEntry {
    EntryHeader header;
    std::string data;  // as stored after the header
};

// A stored (uncompressed) entry holding text, its CRC right.
inline CraftedEntry storedEntry(Cp437View subject, const std::string& text) {
    std::tm day{};
    day.tm_year = 96;
    day.tm_mday = 1;
    CraftedEntry e{EntryHeader::forNewEntry(subject, "Autor", "", "", static_cast<std::uint32_t>(text.size()), day),
                   text};
    e.header.setCrc(Crc16(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return e;
}

inline void appendEntry(std::string& archive, const CraftedEntry& entry) {
    std::uint8_t stored[kHeaderRecordSize];
    archive.append(reinterpret_cast<const char*>(stored), entry.header.toStored(stored));
    archive += entry.data;
}

inline void appendDescription(std::string& archive, std::size_t count, Cp437View subject = "Gebastelt") {
    const ArchiveDescription d = ArchiveDescription::make(kBannerCreated, subject, static_cast<std::uint16_t>(count));
    archive.append(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
}

inline std::string craftedArchive(const std::vector<CraftedEntry>& entries) {
    std::string archive;
    for (const CraftedEntry& e : entries) appendEntry(archive, e);
    appendDescription(archive, entries.size());
    return archive;
}

// An archive of count copies of one entry.
inline std::string archiveOfCopies(const CraftedEntry& entry, std::size_t count) {
    std::string one;
    appendEntry(one, entry);
    std::string archive;
    archive.reserve(one.size() * count + kDescriptionSize);
    for (std::size_t i = 0; i < count; ++i) archive += one;
    appendDescription(archive, count);
    return archive;
}

inline std::string archiveOfEmptyEntries(std::size_t count) { return archiveOfCopies(storedEntry("Leer", ""), count); }

}  // namespace snibox::testing
