#pragma once
// Walks the entry headers of an archive file from the front to the description record,
// by the rule every reader shares: a size byte above 176 marks a header, and the next
// header starts after this one's stored length and its data.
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
    EntryHeader header;          // in-memory form (CRC at 266, foreign flags dropped)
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
// no entries, only the description and any refusal.
ArchiveScan walkArchive(const BinaryFile& file, const std::function<void(const ScannedEntry&)>& visit);
// Walks the headers and collects them.
ArchiveScan scanArchive(const BinaryFile& file);

// The whole text of a scanned entry (unpacked size bytes), expanded when packed; nullopt
// when its sizes exceed the entry buffers.
std::optional<std::string> readEntryText(const BinaryFile& file, const ScannedEntry& entry, LzhufCodec& codec);

// Finds the description from the end, as appending to an archive does: steps back over
// blocks that read as descriptions, then takes the last one. Returns its offset.
std::optional<std::uint64_t> locateDescriptionFromEnd(const BinaryFile& file, ArchiveDescription& description);

}  // namespace snibox
