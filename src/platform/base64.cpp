/*
 * Encodes each three bytes as four characters of six bits and pads a shorter rest with "=".
 */
#include "platform/base64.h"

#include <cstdint>

namespace snibox {

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The cast to an unsigned byte keeps values above 127 from spreading their sign into the
        // other bits.
        const std::uint32_t v = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16 |
                                std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==",
    // "Ma" becomes "TWE=".
    if (i < bytes.size()) {
        std::uint32_t v = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

}  // namespace snibox
