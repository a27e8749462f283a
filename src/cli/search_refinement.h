#pragma once
// What swg search adds to the program's search, as grep users know it: whole words, the
// author and subject fields, and the matching lines of a text. All texts are code page
// 437; the search texts come folded (a-z as A-Z, as the program's search folds them).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace snibox::cli {

// The folded text holds the folded pattern; with wholeWord only where neither side of it
// touches a letter, a digit or "_" (bytes above 0x7F count as letters).
bool holds(std::string_view text, std::string_view foldedPattern, bool wholeWord);

struct TextLine {
    std::size_t number = 0;  // from 1
    std::string text;        // without its line end
};

// The lines of a text, split at CR LF, LF or CR.
std::vector<TextLine> textLines(std::string_view text);

// The numbers (indexes into lines) to print for the matching lines with `context` lines
// around each, in order, and where a gap between groups lies (a "--" line before that index).
struct LineSelection {
    std::vector<std::size_t> shown;
    std::vector<bool> matching;   // per shown line
    std::vector<bool> gapBefore;  // per shown line
};
LineSelection selectLines(const std::vector<TextLine>& lines, std::string_view foldedPattern, bool wholeWord,
                          std::size_t context);

}  // namespace snibox::cli
