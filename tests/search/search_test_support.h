#pragma once
// Small archives for the search tests, written by the archive core.
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "archive/entry_packing.h"

namespace snibox::testing {

struct EntrySpec {
    std::string text;
    std::string keys;
};

inline void writeArchive(const std::string& path, const std::vector<EntrySpec>& specs,
                         Cp437View subject = "Testarchiv") {
    std::tm day{};
    day.tm_year = 96;
    day.tm_mon = 2;
    day.tm_mday = 7;
    std::vector<NewEntry> entries;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        NewEntry e;
        e.text = specs[i].text;
        e.header = EntryHeader::forNewEntry(Cp437Text("Eintrag " + std::to_string(i + 1)),
                                            "Autor",
                                            Cp437View(specs[i].keys),
                                            "Q.PAS",
                                            static_cast<std::uint32_t>(e.text.size()),
                                            day);
        entries.push_back(std::move(e));
    }
    auto codec = std::make_unique<LzhufCodec>();
    EXPECT_TRUE(writeNewArchive(path, subject, entries, *codec).ok()) << path;
}

// The bytes of an archive of count stored one-byte entries whose keys are given, written
// record by record: many entries that cost nothing to test by their keys.
inline std::string manyEntriesArchive(std::size_t count, std::string_view keys) {
    std::tm day{};
    day.tm_year = 96;
    day.tm_mday = 1;
    std::string bytes;
    std::uint8_t stored[kHeaderRecordSize];
    for (std::size_t i = 0; i < count; ++i) {
        EntryHeader header =
            EntryHeader::forNewEntry(Cp437Text("E" + std::to_string(i + 1)), "A", Cp437View(keys), "Q.PAS", 1, day);
        bytes.append(reinterpret_cast<const char*>(stored), header.toStored(stored));
        bytes += 'x';
    }
    const ArchiveDescription description =
        ArchiveDescription::make(kBannerCreated, "Viele", static_cast<std::uint16_t>(count));
    bytes.append(reinterpret_cast<const char*>(description.bytes.data()), description.bytes.size());
    return bytes;
}

}  // namespace snibox::testing
