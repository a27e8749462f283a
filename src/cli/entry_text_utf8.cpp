/*
 * Converts entry texts from code page 437 to UTF-8 and back. For an export, the line-end style and
 * a final Ctrl-Z are taken out of the text and returned as flags; importedText takes the same two
 * flags and puts both back.
 */
#include "cli/entry_text_utf8.h"

#include <optional>

#include "platform/codepage437.h"

namespace snibox::cli {

namespace {

constexpr char kCtrlZ = '\x1A';

// Each byte as UTF-8; CR LF pairs as LF when pairs is set.
std::string glyphs(std::string_view cp437, bool pairs, bool nulAsBlank) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 4);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(cp437[i]);
        // Only the CR is dropped, the LF follows in the next round; a CR without an LF stays.
        if (pairs && byte == '\r' && i + 1 < cp437.size() && cp437[i + 1] == '\n') continue;
        if (byte == '\r' || byte == '\n' || byte == '\t')
            out.push_back(static_cast<char>(byte));
        else if (byte == 0)
            out.push_back(nulAsBlank ? ' ' : '\0');
        else
            appendUtf8(out, cp437ToUnicode(byte));
    }
    return out;
}

// True only when there is at least one line end and each is a CR LF pair. A mixed text such as
// "a\r\nb\n" gives false, so the export keeps its line ends as they are.
bool allLineEndsCrLf(std::string_view text) {
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
            any = true;
            // Steps over the LF of the pair, which would otherwise count as a lone one.
            ++i;
        } else if (text[i] == '\n') {
            return false;
        }
    }
    return any;
}

std::string_view withoutFinalCtrlZ(std::string_view text) {
    // Takes off one Ctrl-Z at most; another one before it stays in the text.
    if (!text.empty() && text.back() == kCtrlZ) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string entryTextToUtf8(std::string_view cp437) { return glyphs(withoutFinalCtrlZ(cp437), true, true); }

ExportedText exportedText(std::string_view cp437) {
    ExportedText result;
    result.ctrlZ = !cp437.empty() && cp437.back() == kCtrlZ;
    const std::string_view body = withoutFinalCtrlZ(cp437);
    result.crlf = allLineEndsCrLf(body);
    result.utf8 = glyphs(body, result.crlf, false);
    return result;
}

std::string importedText(std::string_view utf8, bool crlf, bool ctrlZ) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16 + 1);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A pair already there is copied whole, or its LF would get a second CR below.
        if (crlf && utf8.substr(pos).starts_with("\r\n")) {
            out += "\r\n";
            pos += 2;
            continue;
        }
        // Moves pos past the character, which is what carries the loop on.
        const char32_t c = decodeUtf8(utf8, pos);
        if (c == '\n' && crlf) {
            out += "\r\n";
        } else {
            const std::optional<std::uint8_t> byte = unicodeToCp437(c);
            out.push_back(byte ? static_cast<char>(*byte) : '?');
        }
    }
    if (ctrlZ) out.push_back(kCtrlZ);
    return out;
}

}  // namespace snibox::cli
