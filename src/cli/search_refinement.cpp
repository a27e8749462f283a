/*
 * Finds a folded pattern in code page 437 texts and picks the lines to print around the matches.
 * textLines cuts a text into numbered lines, and selectLines tests each with holds and works with
 * indexes into that list.
 */
#include "cli/search_refinement.h"

#include <algorithm>

#include "platform/text_case.h"

namespace snibox::cli {

namespace {

bool isWordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

}  // namespace

bool holds(std::string_view text, std::string_view foldedPattern, bool wholeWord) {
    // An empty pattern matches any text, even with wholeWord.
    if (foldedPattern.empty()) return true;
    // The text's bytes folded as the search text was (a..z to A..Z only).
    const std::string folded = toAsciiUpper(text);
    // Goes on one byte after a rejected match, since the next may overlap it: for "A A" as a whole
    // word in "XA A A" the match at 1 fails on the X, the one at 3 counts.
    for (std::size_t at = folded.find(foldedPattern); at != std::string::npos;
         at = folded.find(foldedPattern, at + 1)) {
        if (!wholeWord) return true;
        const std::size_t end = at + foldedPattern.size();
        if ((at == 0 || !isWordByte(folded[at - 1])) && (end == folded.size() || !isWordByte(folded[end]))) return true;
    }
    return false;
}

std::vector<TextLine> textLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        // A line end at the very end opens no further line: "a\n" is one line, an empty text none.
        if (i == text.size() && start == text.size()) break;
        lines.push_back({lines.size() + 1, std::string(text.substr(start, i - start))});
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

LineSelection selectLines(const std::vector<TextLine>& lines, std::string_view foldedPattern, bool wholeWord,
                          std::size_t context) {
    LineSelection selection;
    std::vector<bool> matches(lines.size()), shown(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!holds(lines[i].text, foldedPattern, wholeWord)) continue;
        matches[i] = true;
        const std::size_t from = i >= context ? i - context : 0;
        for (std::size_t k = from; k <= std::min(lines.size() - 1, i + context); ++k) shown[k] = true;
    }
    std::size_t last = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!shown[i]) continue;
        selection.shown.push_back(i);
        selection.matching.push_back(matches[i]);
        selection.gapBefore.push_back(last != lines.size() && i != last + 1);
        last = i;
    }
    return selection;
}

}  // namespace snibox::cli
