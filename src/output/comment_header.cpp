#include "output/comment_header.h"

#include "platform/codepage437.h"

namespace snibox {

namespace {

constexpr const char* kVersion = "3.00";

// The value followed by blanks up to `width` characters, or alone when it is longer.
std::string padded(Cp437View text, std::size_t width) {
    const std::string value(text.bytes());
    return value.size() >= width ? value : value + std::string(width - value.size(), ' ');
}

Cp437Text withArchiveExtension(Cp437Text path) {
    if (path.size() >= 3)
        path.replace(path.size() - 3, 3, "SWG");
    else
        path = Cp437Text("SWG");
    return path;
}

}  // namespace

CommentHeaderFields currentEntryHeaderFields(const ArchiveState& archive) {
    // The archive's path is a system name (UTF-8); the file is written in code page 437.
    return {archive.display.number,
            toCp437(archive.archivePath, LineEnds::Glyphs),
            archive.display.subject,
            archive.display.author};
}

std::string commentHeader(const CommentHeaderFields& fields) {
    const std::string end = " }\r\n";
    std::string header;
    header += "  {" + std::string(60, '~') + "}\r\n";
    header += "  { Snibox Version " + std::string(kVersion) + " extrahierte Eintrag Nummer " +
              padded(fields.entryNumber, 11) + end;
    header += "  { aus dem SWAG-Archiv " + padded(withArchiveExtension(fields.archivePath), 38) + end;
    header += "  { Subject: " + padded(fields.subject, 49) + end;
    header += "  { Autor: " + padded(fields.author, 51) + end;
    header += "  {" + std::string(60, '_') + "}\r\n";
    header += "\r\n";
    return header;
}

}  // namespace snibox
