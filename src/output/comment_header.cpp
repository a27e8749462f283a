#include "output/comment_header.h"

#include "platform/codepage437.h"

namespace snibox {

namespace {

constexpr const char* kVersion = "3.00";

// The value followed by blanks up to `width` characters, or alone when it is longer.
std::string padded(const std::string& value, std::size_t width) {
    return value.size() >= width ? value : value + std::string(width - value.size(), ' ');
}

std::string withArchiveExtension(std::string path) {
    if (path.size() >= 3)
        path.replace(path.size() - 3, 3, "SWG");
    else
        path = "SWG";
    return path;
}

}  // namespace

CommentHeaderFields currentEntryHeaderFields(const ArchiveState& archive) {
    // The archive's path is a system name (UTF-8); the file is written in code page 437.
    return {archive.display.number, utf8ToCp437(archive.archivePath), archive.display.subject, archive.display.author};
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
