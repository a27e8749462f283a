#include "archive/entry_record.h"

#include <cstdio>

namespace snibox {

namespace {
std::string padOrCut(const std::string& text, std::size_t width) {
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}
}  // namespace

std::string makeDisplayLine(std::uint16_t number, const std::string& subject, const std::string& author,
                            const std::string& dateText) {
    char numberText[8];
    std::snprintf(numberText, sizeof numberText, "%4u", static_cast<unsigned>(number));
    return std::string(numberText) + " " + padOrCut(subject, 41) + padOrCut(author, 25) + " " + dateText.substr(0, 8);
}

void EntryRecord::refreshTexts() {
    dateText = formatDateText(header.dateTime());
    displayLine = makeDisplayLine(number, header.subject(), header.author(), dateText);
}

}  // namespace snibox
