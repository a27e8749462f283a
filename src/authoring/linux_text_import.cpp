/*
 * Turns a file's bytes into code page 437 text with CR LF line ends. Two independent findings
 * steer it: whether the bytes are UTF-8 with non-ASCII characters, and whether lines end in LF
 * alone. If neither holds, the bytes are copied unchanged; otherwise one loop handles both
 * conversions.
 */
#include "authoring/linux_text_import.h"

#include <algorithm>
#include <optional>

#include "platform/codepage437.h"

namespace snibox {

namespace {

bool hasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Lines end in LF alone: there is a LF and no CR anywhere.
bool linesEndInLfOnly(std::string_view bytes) {
    return bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2, code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, code = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is invalid; this also keeps the loop below
        // within the bytes.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        // The smallest code a length may carry exposes overlong forms: C3 A4 gives E4 and passes,
        // C0 80 gives 0 and fails.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

ImportedText importLinuxText(std::string_view bytes) {
    ImportedText result;
    const bool lfOnly = linesEndInLfOnly(bytes);
    result.fromUtf8 = hasNonAscii(bytes) && isValidUtf8(bytes);
    if (!result.fromUtf8 && !lfOnly) {
        result.cp437.assign(bytes);
        return result;
    }
    std::string_view text = bytes;
    // An editor's byte order mark is no character of the text.
    if (result.fromUtf8 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The extra sixteenth leaves room for added CRs; it is only an estimate, and the string still
    // grows when needed.
    result.cp437.reserve(text.size() + text.size() / 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c;
        if (result.fromUtf8) {
            // decodeUtf8 moves pos on, and isValidUtf8 has already accepted these bytes.
            c = decodeUtf8(text, pos);
        } else {
            c = static_cast<unsigned char>(text[pos++]);
        }
        // In a file that has a CR somewhere, LF is copied as it is, so existing CR LF pairs are
        // not doubled.
        if (c == '\n' && lfOnly) {
            result.cp437 += "\r\n";
        } else if (!result.fromUtf8 || c < 0x80) {
            // Without UTF-8, bytes from 0x80 up count as code page 437 already and pass unchanged.
            result.cp437.push_back(static_cast<char>(c));
        } else if (const std::optional<std::uint8_t> b = unicodeToCp437(c)) {
            result.cp437.push_back(static_cast<char>(*b));
        } else {
            result.cp437.push_back('?');
            ++result.replaced;
        }
    }
    return result;
}

}  // namespace snibox
