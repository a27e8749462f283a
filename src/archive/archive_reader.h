#pragma once
// Walks the entry headers of an archive file from the front to the description record,
// by the rule every reader shares: a size byte above 176 marks a header, and the next
// header starts after this one's stored length and its data. Only regular files of at
// most kLargestArchive bytes are walked, and only as far as their entries reach.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_messages.h"
#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "platform/binary_file.h"

namespace snibox {

struct ScannedEntry {
    EntryHeader header;  // in-memory form (CRC at 266, foreign flags dropped)
    std::uint64_t headerOffset = 0;
    std::uint64_t dataOffset = 0;
};

struct ArchiveScan {
    std::vector<ScannedEntry> entries;  // filled by scanArchive
    std::size_t entryCount = 0;
    ArchiveDescription description;
    std::uint64_t descriptionOffset = 0;
    std::optional<ArchiveMessage> error;  // set when the file is refused
};

// Walks the headers, handing each entry to the visitor as it is found; the result holds
// no entries, only the description and any refusal. These readers let no input/output
// error out: a read that fails (or an IoError of the visitor) refuses the file with
// IoFailure, naming the file and the reason.
ArchiveScan walkArchive(const BinaryFile& file, const std::function<void(const ScannedEntry&)>& visit);
// Walks the headers and collects them.
ArchiveScan scanArchive(const BinaryFile& file);

// The whole text of a scanned entry (unpacked size bytes), expanded when packed; no text
// and the refusal when its sizes exceed the entry buffers (EntryTooLarge, with the entry
// number 0: the reader knows none) or its data cannot be read (IoFailure).
struct EntryText {
    std::optional<std::string> text;
    std::optional<ArchiveMessage> refusal;
};
EntryText readEntryText(const BinaryFile& file, const ScannedEntry& entry, LzhufCodec& codec);

// Where entries may be appended: the description at which the walk from the front ends,
// which must also be the file's last 130 bytes and read as a description (its banner
// begins with "SWAG ARCHIVE PROJECT"). Refused (error set) when the walk fails, with
// Truncated when the last 130 bytes are no description, and with DescriptionNotAtEnd when
// the walk ends anywhere else than at them. No entries are collected.
ArchiveScan findArchiveEnd(const BinaryFile& file);

// An archive file in memory, from its first byte to the end of its description.
struct ArchiveBytes {
    std::vector<std::uint8_t> bytes;  // empty when refused
    std::size_t entryCount = 0;
    std::uint64_t descriptionOffset = 0;  // the description is the last 130 bytes held
    std::optional<ArchiveMessage> error;  // set when the file is refused, as walkArchive does
};

// Reads an archive into memory in pieces while walking it, never more than its entries
// and description span (bytes behind the description are not read) and never a file
// longer than kLargestArchive: a huge or sparse file is refused or read only as far as it
// is an archive. A file that cannot be opened or read is refused with IoFailure (a
// directory, FIFO or device so, at once).
ArchiveBytes readArchiveBytes(const std::string& path);
ArchiveBytes readArchiveBytes(const BinaryFile& file);

}  // namespace snibox
