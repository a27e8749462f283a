#pragma once
// The two tests of the search. The key test looks for the search text exactly in the
// first 25 characters of an entry's search keys. The text test looks for it anywhere in
// the entry's text, a text byte a..z counting as its capital and every other byte only
// as itself; the search text comes folded already (foldSearchText).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace snibox {

class EntryHeader;

// The key test on a header's search keys.
bool matchKeys(const EntryHeader& header, std::string_view searchText);
// The key test on a keys text.
bool matchKeysText(std::string_view keys, std::string_view searchText);

// The text test, prepared once per search: a vectorised scan for the first and last
// byte of the search text, every candidate then checked in full.
class TextPattern {
public:
    explicit TextPattern(std::string_view searchText);
    bool empty() const { return length_ == 0; }
    std::string_view text() const { return text_; }
    // True when the search text occurs in text[0..size).
    bool foundIn(const std::uint8_t* text, std::size_t size) const;

private:
    bool matchesAt(const std::uint8_t* at) const;
    bool scalarFrom(const std::uint8_t* text, std::size_t from, std::size_t size) const;

    std::string text_;
    std::size_t length_;
    // Per byte of the search text: a text byte t matches when (t | orMask) == value.
    std::basic_string<std::uint8_t> orMask_;
    std::basic_string<std::uint8_t> value_;
};

// The text test in one call.
bool matchText(const std::uint8_t* text, std::size_t size, std::string_view searchText);

}  // namespace snibox
