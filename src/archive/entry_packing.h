#pragma once
// Turning a text into an entry's data: compressed when that makes it shorter, stored
// as it is otherwise; the header gets method, sizes and the CRC of the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_outcome.h"
#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "platform/binary_file.h"
#include "platform/safe_replace.h"

namespace snibox {

// Packs text[0..length) into packed (64000 bytes at least); returns the data to write,
// which is either packed or text itself.
const std::uint8_t* packEntryText(LzhufCodec& codec, EntryHeader& header, const std::uint8_t* text,
                                  std::uint32_t length, std::uint8_t* packed);

struct NewEntry {
    EntryHeader header;
    std::string text;  // at most 64000 bytes
};

// Writes a whole archive of new entries and its description into the output; the caller
// commits it (commit to replace a file, commitNew for a name that must be free). Failed
// with the input/output error (TooLarge for more than 65535 entries or a text longer than
// 64000 bytes); the output is then not to be committed.
[[nodiscard]] ArchiveOutcome writeNewArchive(SafeReplace& output, Cp437View subject, std::vector<NewEntry>& entries,
                                             LzhufCodec& codec, std::string_view banner = kBannerCreated);
// Writes such an archive as the whole new content of path, replacing a file of that
// name only once the new one is complete and on the disk; failed, nothing is replaced.
[[nodiscard]] ArchiveOutcome writeNewArchive(const std::string& path, Cp437View subject, std::vector<NewEntry>& entries,
                                             LzhufCodec& codec, std::string_view banner = kBannerCreated);

}  // namespace snibox
