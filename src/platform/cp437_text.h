#pragma once
// The type of a code page 437 text, and its light view. UTF-8 (file names, the terminal,
// the clipboard tools, swg's output) stays std::string; neither converts to the other by
// itself, so that every conversion is written out with its rule (codepage437.h).
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace snibox {

class Cp437Text;

// Does a literal read as UTF-8 text with characters beyond ASCII ("Lösche")? Such a
// literal is one of the program's own texts, never code page 437 bytes ("\xC4\xC4").
consteval bool readsAsUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0)
                extra = 1;
            else if ((lead & 0xF0) == 0xE0)
                extra = 2;
            else if ((lead & 0xF8) == 0xF0)
                extra = 3;
            else
                return false;
            if (i + extra >= bytes.size()) return false;
            beyondAscii = true;
        }
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return beyondAscii;
}

// A view of code page 437 bytes, for drawing and for passing a text without copying it.
// A literal converts at compile time unless it reads as UTF-8 beyond ASCII: ASCII is the
// same in both encodings, and other bytes ("\xB3 ") can only be meant as code page 437;
// the program's own texts ("Lösche") go through dosText.
class Cp437View {
public:
    constexpr Cp437View() = default;
    constexpr explicit Cp437View(std::string_view bytes) : bytes_(bytes) {}
    template <std::size_t N>
    consteval Cp437View(const char (&literal)[N]) : bytes_(literal, N - 1) {
        if (readsAsUtf8BeyondAscii(bytes_)) throw "a UTF-8 literal: the program's own texts go through dosText";
    }
    Cp437View(const Cp437Text& text);  // by itself: the same encoding

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr char operator[](std::size_t i) const { return bytes_[i]; }
    constexpr auto begin() const { return bytes_.begin(); }
    constexpr auto end() const { return bytes_.end(); }
    constexpr Cp437View substr(std::size_t pos, std::size_t count = std::string_view::npos) const {
        return Cp437View(bytes_.substr(pos, count));
    }

private:
    std::string_view bytes_;
};

// A text in code page 437, as the screen, the editors and the archive's files hold it.
// UTF-8 (file names, the terminal, the clipboard tools, swg's output) stays std::string;
// the type keeps the two apart, so that a conversion is always written out.
class Cp437Text {
public:
    Cp437Text() = default;
    // Bytes known to be code page 437 (only a std::string: a literal goes through Cp437View).
    template <typename Bytes>
    requires std::same_as<Bytes, std::string>
    explicit Cp437Text(Bytes bytes) : bytes_(std::move(bytes)) {}
    Cp437Text(Cp437View text) : bytes_(text.bytes()) {}  // by itself: the same encoding
    Cp437Text(std::size_t count, char ch) : bytes_(count, ch) {}

    const std::string& bytes() const { return bytes_; }
    Cp437View view() const { return Cp437View(std::string_view(bytes_)); }
    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    char operator[](std::size_t i) const { return bytes_[i]; }
    auto begin() const { return bytes_.begin(); }
    auto end() const { return bytes_.end(); }
    char back() const { return bytes_.back(); }
    void clear() { bytes_.clear(); }
    void resize(std::size_t count, char ch = '\0') { bytes_.resize(count, ch); }
    void pop_back() { bytes_.pop_back(); }
    void push_back(char ch) { bytes_.push_back(ch); }
    void insert(std::size_t pos, Cp437View text) { bytes_.insert(pos, text.bytes()); }
    void erase(std::size_t pos, std::size_t count = std::string::npos) { bytes_.erase(pos, count); }
    void replace(std::size_t pos, std::size_t count, Cp437View text) { bytes_.replace(pos, count, text.bytes()); }
    Cp437Text substr(std::size_t pos, std::size_t count = std::string::npos) const {
        return Cp437Text(bytes_.substr(pos, count));
    }
    Cp437Text& operator+=(Cp437View text) {
        bytes_ += text.bytes();
        return *this;
    }
    Cp437Text& operator+=(char ch) {
        bytes_ += ch;
        return *this;
    }

private:
    std::string bytes_;
};

inline Cp437View::Cp437View(const Cp437Text& text) : bytes_(text.bytes()) {}

// A literal as code page 437 where it cannot convert by itself (passed on through a
// forwarding call, compared in a template): "O~K~"_cp437. The same rule as above.
consteval Cp437View operator""_cp437(const char* literal, std::size_t length) {
    const std::string_view bytes(literal, length);
    if (readsAsUtf8BeyondAscii(bytes)) throw "a UTF-8 literal: the program's own texts go through dosText";
    return Cp437View(bytes);
}

constexpr bool operator==(Cp437View a, Cp437View b) { return a.bytes() == b.bytes(); }
constexpr auto operator<=>(Cp437View a, Cp437View b) { return a.bytes() <=> b.bytes(); }
inline Cp437Text operator+(Cp437Text a, Cp437View b) { return std::move(a += b); }
inline Cp437Text operator+(Cp437Text a, char b) { return std::move(a += b); }
inline Cp437Text operator+(Cp437View a, Cp437View b) { return Cp437Text(a) += b; }

}  // namespace snibox

template <>
struct std::hash<snibox::Cp437Text> {
    std::size_t operator()(const snibox::Cp437Text& text) const noexcept {
        return std::hash<std::string>{}(text.bytes());
    }
};
