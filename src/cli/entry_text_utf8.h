#pragma once
// Entry texts (code page 437, CR LF, often a Ctrl-Z at the end) as Linux texts (UTF-8,
// LF) and back. Every byte but the line ends and tabs becomes its glyph, the control
// positions too, so that a text never carries a command to a terminal.
#include <string>
#include <string_view>

namespace snibox::cli {

// For reading: CR LF as LF, the final Ctrl-Z left out, NUL as a blank.
std::string entryTextToUtf8(std::string_view cp437);

// The exported form of a text and what its way back needs.
struct ExportedText {
    std::string utf8;
    bool crlf = false;   // every line ends in CR LF; the file has LF
    bool ctrlZ = false;  // the text ends in Ctrl-Z; the file leaves it out
};

ExportedText exportedText(std::string_view cp437);
// The way back: LF as CR LF when crlf (a CR LF typed by an editor stays one line end),
// each character as its code page 437 byte ("?" where there is none), Ctrl-Z appended.
std::string importedText(std::string_view utf8, bool crlf, bool ctrlZ);

}  // namespace snibox::cli
