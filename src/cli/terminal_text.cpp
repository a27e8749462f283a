#include "cli/terminal_text.h"

#include "platform/codepage437.h"

namespace snibox::cli {

std::string terminalText(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char c : cp437) {
        if (c == '\r' || c == '\n' || c == '\t') out.push_back(c);
        else out += cp437ToUtf8(std::string_view(&c, 1));
    }
    return out;
}

}  // namespace snibox::cli
