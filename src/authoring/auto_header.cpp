/*
 * Derives a new entry's author, subject and search keys from two labelled lines of a message.
 * deriveHeader gets the raw values through a lookup, cuts them to their line, cleans them and
 * trims them to the record's capacities. labelValueInText does such a lookup on plain text.
 */
#include "authoring/auto_header.h"

#include <algorithm>

#include "authoring/search_keys.h"
#include "editor/char_classes.h"

namespace snibox {

namespace {
constexpr std::size_t kParenthesisLimit = 50;
}  // namespace

Cp437Text authorFromSender(Cp437View sender) {
    std::string s(sender.bytes());
    const std::size_t open = s.find('(');
    // The header's example has 36 characters, one too many: the parenthesis opens at 26, the copy
    // starts at 27 and ends before the closing one. A sender that fits keeps its parenthesis.
    if (s.size() > kRecordAuthorCapacity && open != std::string::npos) {
        s = s.substr(open + 1, kParenthesisLimit);
        const std::size_t close = s.find(')');
        if (close != std::string::npos) s.resize(close);
    }
    return Cp437Text(s.substr(0, kRecordAuthorCapacity));
}

Cp437Text subjectWithoutReplies(Cp437View text) {
    std::string_view subject = text.bytes();
    // "Re: Re:Test" becomes "Test". Case matters, and a second blank after "Re:" ends the loop.
    while (subject.starts_with("Re:")) {
        subject.remove_prefix(3);
        if (subject.starts_with(' ')) subject.remove_prefix(1);
    }
    return Cp437Text(Cp437View(subject));
}

namespace {
// A label at the end of its line finds the line break (and what follows) as its value;
// nothing of another line belongs in a header.
Cp437View withinItsLine(Cp437View value) { return value.substr(0, value.bytes().find_first_of("\r\n")); }
}  // namespace

void deriveHeader(HeaderRecord& record, const LabelLookup& lookup) {
    if (const auto sender = lookup(kSenderLabel)) record.author = authorFromSender(withinItsLine(*sender));
    if (const auto subject = lookup(kSubjectLabel)) {
        const Cp437Text s = subjectWithoutReplies(withinItsLine(*subject));
        record.subject = s.substr(0, kRecordSubjectCapacity);
        // The keys come from the uncut subject, so words beyond its 40 characters still count.
        record.keys = makeSearchKeys(s).substr(0, kRecordKeysCapacity);
    }
}

std::optional<Cp437Text> labelValueInText(std::string_view text, std::string_view label) {
    if (label.empty()) return std::nullopt;
    auto isWordChar = [](char c) { return WordChars.contains(static_cast<std::uint8_t>(c)); };
    for (std::size_t at = text.find(label); at != std::string_view::npos; at = text.find(label, at + 1)) {
        const std::size_t end = at + label.size();
        if (at > 0 && isWordChar(text[at - 1])) continue;
        if (end < text.size() && isWordChar(text[end])) continue;
        const std::size_t start = end + 1;
        if (start >= text.size()) return Cp437Text();
        std::size_t lineEnd = text.find('\r', start);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        // On an empty line the minimum of 1 yields the CR itself, which withinItsLine removes
        // later. If the CR directly follows the label, it is the skipped character and the value
        // starts at the LF.
        const std::size_t count = std::clamp<std::size_t>(lineEnd - start, 1, kLabelValueLimit);
        return Cp437Text(Cp437View(text.substr(start, std::min(count, text.size() - start))));
    }
    return std::nullopt;
}

}  // namespace snibox
