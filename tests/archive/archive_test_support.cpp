/*
 * Turns plain texts into archives on disk for the tests, either through the program's own packing
 * writer or as raw header records with a description behind them. Edits take another path: the
 * text is put into the open fixture's buffer and storeEditedText picks it up there, so an archive
 * must be open first.
 */
#include "archive/archive_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/temp_dir.h"

namespace snibox::testing {

std::vector<NewEntry> entriesWithTexts(const std::vector<std::string>& texts) {
    std::vector<NewEntry> entries;
    std::tm day{};
    // std::tm counts years from 1900 and months from 0, so this is 7 March 1996; a fixed day keeps
    // the headers equal from run to run.
    day.tm_year = 96;
    day.tm_mon = 2;
    day.tm_mday = 7;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        NewEntry entry;
        entry.text = texts[i];
        entry.header = EntryHeader::forNewEntry(Cp437Text("Eintrag " + std::to_string(i + 1)),
                                                "Autor",
                                                "KEY",
                                                Cp437Text("QUELLE" + std::to_string(i + 1) + ".PAS"),
                                                static_cast<std::uint32_t>(texts[i].size()),
                                                day);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void writeArchive(const std::string& path, const std::vector<std::string>& texts, Cp437View subject) {
    auto entries = entriesWithTexts(texts);
    auto codec = std::make_unique<LzhufCodec>();
    EXPECT_TRUE(writeNewArchive(path, subject, entries, *codec).ok()) << path;
}

void writeTinyArchive(const std::string& path, std::size_t count, Cp437View subject) {
    const EntryHeader header = EntryHeader::forNewEntry("Klein", "Autor", "", "", 0, std::tm{});
    std::uint8_t stored[kHeaderRecordSize];
    const std::size_t length = header.toStored(stored);
    std::string bytes;
    bytes.reserve(count * length + kDescriptionSize);
    for (std::size_t i = 0; i < count; ++i) bytes.append(reinterpret_cast<const char*>(stored), length);
    // The count is cut to 16 bits: 65535 is the largest that survives, 65536 would be stored as 0.
    const auto description = ArchiveDescription::make(kBannerModified, subject, static_cast<std::uint16_t>(count));
    bytes.append(reinterpret_cast<const char*>(description.bytes.data()), kDescriptionSize);
    writeFileBytes(path, bytes);
}

void editEntry(ArchiveFixture& f, std::size_t place, const std::string& text) {
    // The copy checks no bounds: text must fit the buffer, and its size must fit 16 bits.
    std::copy(text.begin(), text.end(), f.buffers.text.begin());
    EXPECT_TRUE(storeEditedText(f.state, place, static_cast<std::uint16_t>(text.size())).ok());
}

}  // namespace snibox::testing
