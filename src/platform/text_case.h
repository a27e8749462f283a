#pragma once
// Case rules of the program: the plain ASCII rule (only a-z and A-Z change; umlauts and
// other code-page-437 letters compare as they are).
#include <string>
#include <string_view>

namespace snibox {

constexpr char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string toAsciiUpper(std::string_view text);
std::string toAsciiLower(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
// <0, 0, >0 comparing both texts upper-cased by the ASCII rule, bytes unsigned.
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace snibox
