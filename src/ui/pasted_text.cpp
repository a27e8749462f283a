#include "ui/pasted_text.h"

#include "platform/codepage437.h"

namespace snibox::ui {

std::string pastedText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = decodeUtf8(utf8, pos);
        if (c == '\r') {
            out += "\r\n";
            if (pos < utf8.size() && utf8[pos] == '\n') ++pos;
        } else if (c == '\n') {
            out += "\r\n";
        } else if (c == '\t') {
            out.push_back('\t');
        } else if (c < 0x20 || c == 0x7F) {
            // Pasted control characters are never meant as text and do harm in it: Ctrl+Z
            // ends an entry's text and NUL ends a line for many tools, so what follows
            // would be lost; ESC and BEL sequences act on whichever terminal later shows
            // an extracted file. Dropped rather than shown as glyphs.
        } else {
            const std::optional<std::uint8_t> b = unicodeToCp437(c);
            out.push_back(b ? static_cast<char>(*b) : '?');
        }
    }
    return out;
}

}  // namespace snibox::ui
