#include "authoring/search_keys.h"

namespace snibox {

namespace {

// The character as it stands in a key, or a blank when it cannot stand there.
char keyForm(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
    if (u >= 'A' && u <= 'Z') return c;
    switch (u) {
        case 0x84: return static_cast<char>(0x8E);  // ä -> Ä
        case 0x94: return static_cast<char>(0x99);  // ö -> Ö
        case 0x81: return static_cast<char>(0x9A);  // ü -> Ü
        case 0x8E:
        case 0x99:
        case 0x9A:
        case 0xE1: return c;  // Ä Ö Ü ß
        default: return ' ';
    }
}

}  // namespace

Cp437Text makeSearchKeys(Cp437View text) {
    std::string line(text.bytes());
    line += ' ';
    if (line.size() > kSearchKeyTextLimit) line.resize(kSearchKeyTextLimit);
    for (char& c : line) c = keyForm(c);

    // Words are read up to the last character but one; the last must be a blank to end
    // the word before it, so a word cut at the limit is dropped rather than kept halved.
    std::string keys;
    std::string word;
    auto endWord = [&] {
        if (word.size() > 3 && word != "FROM") keys += word + ',';
        word.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == ' ')
            endWord();
        else
            word += line[i];
    }
    if (line.back() == ' ') endWord();
    if (!keys.empty()) keys.pop_back();
    return Cp437Text(std::move(keys));
}

Cp437Text trimRight(Cp437View text) {
    const std::size_t end = text.bytes().find_last_not_of(' ');
    return end == std::string_view::npos ? Cp437Text() : Cp437Text(text.substr(0, end + 1));
}

}  // namespace snibox
