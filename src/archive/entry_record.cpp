/*
 * Builds the fixed-width list line of an entry from its number and header texts, cutting or
 * blank-padding each text so that the columns line up.
 */
#include "archive/entry_record.h"

#include <algorithm>

namespace snibox {

namespace {
void appendPadded(std::string& line, const std::string& text, std::size_t width) {
    // Capped at width, so the unsigned width - used below cannot wrap around for a longer text.
    const std::size_t used = std::min(width, text.size());
    line.append(text, 0, used);
    line.append(width - used, ' ');
}
}  // namespace

std::string makeDisplayLine(std::uint16_t number, const std::string& subject, const std::string& author,
                            const std::string& dateText) {
    const std::string digits = std::to_string(number);
    std::string line;
    // 4 + 1 + 41 + 25 + 1 + 8 = 80 characters, and one more for a five-digit number.
    line.reserve(81);
    // Right-aligned in four places; a five-digit number makes the line one longer.
    if (digits.size() < 4) line.append(4 - digits.size(), ' ');
    line += digits;
    line += ' ';
    appendPadded(line, subject, 41);
    appendPadded(line, author, 25);
    line += ' ';
    // Eight places keep the date and drop the time: "07.03.96 (14:05)" becomes "07.03.96".
    appendPadded(line, dateText, 8);
    return line;
}

void EntryRecord::refreshTexts() {
    // Must come first, since the display line takes its date from this member.
    dateText = formatDateText(header.dateTime());
    displayLine = makeDisplayLine(number, header.subject(), header.author(), dateText);
}

}  // namespace snibox
