#pragma once
// One entry of the open archive as the index holds it.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/swag_format.h"

namespace snibox {

struct EntryRecord {
    Cp437Text displayLine;       // the entry's 80-character line in the entry list
    std::string dateText;        // "DD.MM.YY (HH:MM)"
    std::uint16_t number = 0;    // 1-based place; the entry's number for the user
    std::uint8_t searchHit = 0;  // used by the search only
    bool inWorkingFile = false;  // the text lies uncompressed in the working file
    std::uint32_t dataOffset = 0;
    EntryHeader header;

    // Recomputes the date text and the display line from the header and the number.
    void refreshTexts();
};

using EntryIndex = std::vector<EntryRecord>;

// "   7 Subject....(41) Author...(25) 07.03.96"
Cp437Text makeDisplayLine(std::uint16_t number, Cp437View subject, Cp437View author, const std::string& dateText);

}  // namespace snibox
