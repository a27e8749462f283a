/*
 * Converts and compares text by the ASCII case rule alone, whatever the locale; equality is built
 * on the ordering.
 */
#include "platform/text_case.h"

namespace snibox {

std::string toAsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = asciiUpper(c);
    return result;
}

std::string toAsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = asciiLower(c);
    return result;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return compareIgnoringAsciiCase(a, b) == 0 && a.size() == b.size();
}

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Where char is signed, bytes from 128 up would be negative and sort before the letters.
        const auto x = static_cast<unsigned char>(asciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(asciiUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When the common part is equal the shorter text comes first: "ab" against "ABC" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace snibox
