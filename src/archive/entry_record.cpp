/*
 * Builds an entry's list line from fixed columns, 4+1+41+25+1+8 = 80 bytes, cutting long fields
 * and filling short ones with spaces.
 */
#include "archive/entry_record.h"

#include <algorithm>

namespace snibox {

namespace {
void appendPadded(std::string& line, std::string_view text, std::size_t width) {
    const std::size_t used = std::min(width, text.size());
    line.append(text.substr(0, used));
    line.append(width - used, ' ');
}
}  // namespace

Cp437Text makeDisplayLine(std::uint16_t number, Cp437View subject, Cp437View author, const std::string& dateText) {
    const std::string digits = std::to_string(number);
    std::string line;
    line.reserve(81);
    // Right-aligned in four places; a five-digit number makes the line one longer.
    if (digits.size() < 4) line.append(4 - digits.size(), ' ');
    line += digits;
    line += ' ';
    appendPadded(line, subject.bytes(), 41);
    appendPadded(line, author.bytes(), 25);
    line += ' ';
    // Eight places keep the date and drop the time: "07.03.96 (12:30)" becomes "07.03.96".
    appendPadded(line, dateText, 8);
    return Cp437Text(std::move(line));
}

// The date text must be renewed first, because the display line takes its last column from it.
// Call this after changing the number or the header.
void EntryRecord::refreshTexts() {
    dateText = formatDateText(header.dateTime());
    displayLine = makeDisplayLine(number, header.subject(), header.author(), dateText);
}

}  // namespace snibox
