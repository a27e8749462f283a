#pragma once
// The editor's fixed character classes over code-page-437 bytes: the characters of a word
// (German letters included), punctuation, and the characters after which a line may be
// wrapped.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace snibox {

class CharSet {
public:
    constexpr CharSet(std::initializer_list<std::pair<int, int>> ranges, std::initializer_list<int> singles) {
        for (const auto& [first, last] : ranges) {
            for (int c = first; c <= last; ++c) members_[static_cast<std::size_t>(c)] = true;
        }
        for (int c : singles) members_[static_cast<std::size_t>(c)] = true;
    }
    constexpr bool contains(std::uint8_t c) const { return members_[c]; }

private:
    std::array<bool, 256> members_{};
};

// Digits, ASCII letters, the underscore and ü ä Ä ö Ö Ü ß.
inline constexpr CharSet WordChars{{{'0', '9'}, {'A', 'Z'}, {'a', 'z'}}, {'_', 129, 132, 142, 148, 153, 154, 225}};

// Printable ASCII that is neither letter, digit nor blank (the underscore is in both
// sets; wherever both are used, WordChars is asked first).
inline constexpr CharSet PunctuationChars{{{33, 47}, {58, 64}, {91, 96}, {123, 126}}, {}};

// Where a line may be wrapped: after a tab, a blank or one of ( ) * + , - . / : ; < = > ?
// [ \ ] { | }.
inline constexpr CharSet BreakChars{
    {}, {9, ' ', '(', ')', '*', '+', ',', '-', '.', '/', ':', ';', '<', '=', '>', '?', '[', '\\', ']', '{', '|', '}'}};

}  // namespace snibox
