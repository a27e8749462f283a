/*
 * Turns pairs of text and keys into entries and writes them as one archive through the archive
 * core's own codec, so that the search tests run on files of the real format.
 */
#pragma once
// Small archives for the search tests, written by the archive core.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "archive/entry_packing.h"

namespace snibox::testing {

struct EntrySpec {
    std::string text;
    std::string keys;
};

inline void writeArchive(const std::string& path, const std::vector<EntrySpec>& specs,
                         const std::string& subject = "Testarchiv") {
    std::tm day{};
    // tm counts years from 1900 and months from 0. The day is fixed so that the headers do not
    // depend on when the tests run.
    day.tm_year = 96;
    day.tm_mon = 2;
    day.tm_mday = 7;
    std::vector<NewEntry> entries;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        NewEntry e;
        e.text = specs[i].text;
        e.header = EntryHeader::forNewEntry("Eintrag " + std::to_string(i + 1), "Autor", specs[i].keys, "Q.PAS",
                                            static_cast<std::uint32_t>(e.text.size()), day);
        entries.push_back(std::move(e));
    }
    auto codec = std::make_unique<LzhufCodec>();
    writeNewArchive(path, subject, entries, *codec);
}

}  // namespace snibox::testing
