/*
 * Converts text between code page 437 and UTF-8, one character at a time. Towards UTF-8 each byte
 * is looked up and encoded by appendUtf8; the other way decodeUtf8 yields code points that are
 * searched in a sorted reverse table. The LineEnds rule decides, before the lookup, what becomes
 * of line ends and control characters.
 */
#include "platform/codepage437.h"

#include <algorithm>
#include <utility>

namespace snibox {

namespace {

// Unicode -> code page 437 pairs, sorted by code point, built at compile time.
constexpr auto makeReverseTable() {
    // The code point comes first in the pair, so plain sorting orders by it and then by byte.
    std::array<std::pair<char32_t, std::uint8_t>, 256> pairs{};
    for (std::size_t i = 0; i < 256; ++i) pairs[i] = {kCp437ToUnicode[i], static_cast<std::uint8_t>(i)};
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

constexpr auto kUnicodeToCp437 = makeReverseTable();

}  // namespace

std::optional<std::uint8_t> unicodeToCp437(char32_t code) {
    // Codes up to 0x7F keep their value and never reach the table.
    if (code < 0x20) return static_cast<std::uint8_t>(code);
    if (code < 0x7F) return static_cast<std::uint8_t>(code);
    if (code == 0x7F) return static_cast<std::uint8_t>(0x7F);
    // Byte 0 is the lowest partner a code can have, so the search lands on the first pair with
    // this code, if there is one.
    const auto it =
        std::lower_bound(kUnicodeToCp437.begin(), kUnicodeToCp437.end(), std::pair<char32_t, std::uint8_t>{code, 0});
    if (it != kUnicodeToCp437.end() && it->first == code) return it->second;
    return std::nullopt;
}

// The length follows from the size of the code, with six bits in each byte after the first: U+00E9
// gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Needs pos below the size of the text and always moves it on, so loops over it end. C3 A9 starts
// with code 3, becomes (3 << 6) | 0x29 = 0xE9, and pos goes up by 2. A malformed sequence gives
// U+FFFD and skips one byte only, so a valid character right behind it is still found.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last byte needed is at pos + extra. For a text of just E2 94 that is 2, not below the
    // size 2, so E2 gives U+FFFD, and 94 gives another in the next call.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return code;
}

// Inside the switch, continue goes on to the next byte, while break leads to the table lookup
// below. Unix turns "a\r\nb\rc" into "a\nb\nc" and drops zero bytes; Kept passes CR, LF and tab
// through; the other two rules send every byte to the lookup, with zero shown as a space.
std::string toUtf8(Cp437View text, LineEnds rule) {
    const std::string_view cp437 = text.bytes();
    std::string out;
    out.reserve(cp437.size());
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(cp437[i]);
        const bool lineControl = byte == '\r' || byte == '\n' || byte == '\t';
        switch (rule) {
            case LineEnds::Unix:
                if (byte == '\r' && i + 1 < cp437.size() && cp437[i + 1] == '\n') continue;
                if (lineControl) {
                    out.push_back(byte == '\r' ? '\n' : static_cast<char>(byte));
                    continue;
                }
                if (byte == 0) continue;
                break;
            case LineEnds::Kept:
                if (lineControl) {
                    out.push_back(static_cast<char>(byte));
                    continue;
                }
                break;
            case LineEnds::Glyphs:
            case LineEnds::Pasted: break;
        }
        appendUtf8(out, byte == 0 ? U' ' : cp437ToUnicode(byte));
    }
    return out;
}

// A character without a byte in the code page becomes '?', so nothing here fails.
Cp437Text toCp437(std::string_view utf8, LineEnds rule) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = decodeUtf8(utf8, pos);
        if (rule == LineEnds::Unix && c == '\n') {
            // A CR already written is not doubled: "a\nb" and "a\r\nb" both give "a\r\nb".
            if (out.empty() || out.back() != '\r') out.push_back('\r');
            out.push_back('\n');
            continue;
        }
        if (rule == LineEnds::Pasted) {
            // CR, LF and CR LF each make one line end; the LF after a CR is skipped so that it
            // does not make a second.
            if (c == '\r' || c == '\n') {
                out += "\r\n";
                if (c == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
                continue;
            }
            if ((c < 0x20 && c != '\t') || c == 0x7F) continue;
        }
        const auto byte = unicodeToCp437(c);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return Cp437Text(std::move(out));
}

}  // namespace snibox
