/*
 * Decides whether a search text occurs in an entry's keys or in its text. The key test is a plain
 * substring search over a short prefix. The text test first turns the search text into a mask and
 * a value per byte, then slides that pattern over the text, in blocks where SSE2 is there and byte
 * by byte for the rest. Both answer false for an empty search text.
 */
#include "search/text_match.h"

#include <algorithm>

#include "archive/swag_format.h"
#include "search/search_request.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace snibox {

bool matchKeysText(std::string_view keys, std::string_view searchText) {
    // find() reports an empty text at position 0, so without this line every entry would match.
    if (searchText.empty()) return false;
    // A match has to end within the prefix too; one that runs past character 25 does not count.
    return keys.substr(0, kSearchTextCapacity).find(searchText) != std::string_view::npos;
}

bool matchKeys(const EntryHeader& header, std::string_view searchText) {
    // The keys field without a copy: its length byte, capped at the capacity.
    const std::uint8_t* field = header.bytes.data() + hdr::kSearchKeys;
    const std::size_t length = std::min<std::size_t>(field[0], hdr::kSearchKeysCapacity);
    return matchKeysText(std::string_view(reinterpret_cast<const char*>(field + 1), length), searchText);
}

TextPattern::TextPattern(std::string_view searchText) : text_(searchText), length_(searchText.size()) {
    for (char c : searchText) {
        const auto b = static_cast<std::uint8_t>(c);
        // A capital A..Z also matches its small letter, which differs only in bit 0x20.
        const bool letter = b >= 'A' && b <= 'Z';
        // For 'A' (0x41) the mask is 0x20 and the value 0x61, so 0x41 and 0x61 both pass. A digit
        // gets mask 0 and must be equal.
        orMask_.push_back(letter ? 0x20 : 0x00);
        value_.push_back(letter ? static_cast<std::uint8_t>(b | 0x20) : b);
    }
}

bool TextPattern::matchesAt(const std::uint8_t* at) const {
    for (std::size_t i = 0; i < length_; ++i)
        if ((at[i] | orMask_[i]) != value_[i]) return false;
    return true;
}

bool TextPattern::scalarFrom(const std::uint8_t* text, std::size_t from, std::size_t size) const {
    for (std::size_t i = from; i + length_ <= size; ++i)
        if (matchesAt(text + i)) return true;
    return false;
}

bool TextPattern::foundIn(const std::uint8_t* text, std::size_t size) const {
    // Also guards the block scan below, which reads orMask_[0] and computes length_ - 1.
    if (length_ == 0 || size < length_) return false;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen start positions at a time: those whose first and last bytes both match
    // are checked in full. Loads stay within text[0..size).
    const std::size_t last = length_ - 1;
    const __m128i firstOr = _mm_set1_epi8(static_cast<char>(orMask_[0]));
    const __m128i firstValue = _mm_set1_epi8(static_cast<char>(value_[0]));
    const __m128i lastOr = _mm_set1_epi8(static_cast<char>(orMask_[last]));
    const __m128i lastValue = _mm_set1_epi8(static_cast<char>(value_[last]));
    // The tail load reads up to text[i + last + 15], hence the bound. With length 3 and size 40,
    // blocks start at 0 and 16, and i ends at 32.
    for (; i + last + 16 <= size; i += 16) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + last));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(head, firstOr), firstValue),
                                           _mm_cmpeq_epi8(_mm_or_si128(tail, lastOr), lastValue));
        auto candidates = static_cast<unsigned>(_mm_movemask_epi8(both));
        while (candidates != 0) {
            const auto bit = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (matchesAt(text + i + bit)) return true;
            // Clears the lowest set bit, so the next round takes the next candidate to the right.
            candidates &= candidates - 1;
        }
    }
#endif
    // Tests the start positions no full block covered, 32 to 37 in the example above; without SSE2
    // i is still 0 and this is the whole scan.
    return scalarFrom(text, i, size);
}

bool matchText(const std::uint8_t* text, std::size_t size, std::string_view searchText) {
    return TextPattern(searchText).foundIn(text, size);
}

}  // namespace snibox
