/*
 * Loads an archive whole, walks its chain of headers into a list of offsets, tests single entries
 * against the search and copies matches out as finished blocks. The walk has to come first, since
 * matches and addFound index the bytes by the offsets it recorded. A walk that fails at one entry
 * drops those before it too, so a damaged archive yields no matches. Testing and copying leave the
 * image unchanged; the mark is set in the copy.
 */
#include "search/archive_image.h"

#include <algorithm>

#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "platform/binary_file.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

// Puts the value together low byte first, so neither alignment nor the machine's byte order
// matters: the bytes 10 27 00 00 (hex) give 10000.
std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A text field of a stored header: the length byte capped at the capacity.
std::string_view field(const std::uint8_t* header, std::size_t offset, std::size_t capacity) {
    const std::size_t length = std::min<std::size_t>(header[offset], capacity);
    return {reinterpret_cast<const char*>(header + offset + 1), length};
}

}  // namespace

void findEntries(ArchiveImage& image) {
    const std::vector<std::uint8_t>& b = image.bytes;
    const std::size_t size = b.size();
    image.entries.clear();
    // The length is tested first because an empty file has no b[0]. A first byte equal to
    // kLastNonHeaderSize passes and then skips the loop: an archive without entries, but with no
    // problem either.
    if (size < kHeaderRecordSize || b[0] < kLastNonHeaderSize) {
        image.problem = ScanProblem::NotSwag;
        return;
    }
    std::size_t position = 0;
    // Every header leaves room for its data and the description behind it, so the size
    // byte read at the top of the loop always lies inside the file.
    while (b[position] > kLastNonHeaderSize) {
        StoredEntry entry;
        entry.headerOffset = position;
        // The size byte leaves two bytes of the header uncounted: 200 means 202 stored bytes, and
        // with 1000 packed bytes the next header starts 1202 bytes further on.
        entry.headerLength = std::size_t{b[position]} + 2;
        entry.dataOffset = position + entry.headerLength;
        if (entry.dataOffset + kDescriptionSize > size || image.entries.size() == kMaxEntries) {
            image.problem = ScanProblem::NotSwag;
            break;
        }
        entry.packedSize = get32(&b[position + hdr::kPackedSize]);
        // Compares with what is left instead of adding packedSize to an offset, so a huge value
        // cannot overflow. The test above guarantees that this subtraction does not wrap below
        // zero.
        if (size - entry.dataOffset - kDescriptionSize < entry.packedSize) {
            image.problem = ScanProblem::NotSwag;
            break;
        }
        image.entries.push_back(entry);
        position = entry.dataOffset + entry.packedSize;
    }
    if (image.problem != ScanProblem::None) image.entries.clear();
}

ArchiveImage loadArchiveImage(const std::string& path) {
    ArchiveImage image;
    image.path = path;
    try {
        BinaryFile file(path, BinaryFile::Mode::Read);
        image.bytes.resize(static_cast<std::size_t>(file.size()));
        file.readExactlyAt(0, image.bytes.data(), image.bytes.size());
    } catch (const IoError& e) {
        // The buffer was already resized when a read fails, so it is emptied to keep unread bytes
        // from passing for content.
        image.bytes.clear();
        image.problem = ScanProblem::Unreadable;
        image.systemText = e.systemText();
        return image;
    }
    findEntries(image);
    return image;
}

EntryTester::EntryTester(const ScanOptions& options)
    : searchText_(options.searchText),
      pattern_(options.searchText),
      keysOnly_(options.keysOnly),
      codec_(std::make_unique<LzhufCodec>()),
      text_(kEntryBufferSize) {}

// Defined here because the header only declares LzhufCodec, and unique_ptr needs the complete type
// to delete it.
EntryTester::~EntryTester() = default;

bool EntryTester::matches(const ArchiveImage& image, const StoredEntry& entry) {
    // The header is read as a 268-byte record would be: a short header's fields may reach
    // into its data, which findEntries has made sure lies inside the file.
    const std::uint8_t* header = image.bytes.data() + entry.headerOffset;
    if (matchKeysText(field(header, hdr::kSearchKeys, hdr::kSearchKeysCapacity), searchText_)) return true;
    if (keysOnly_) return false;
    return textMatches(header, image.bytes.data() + entry.dataOffset, entry.packedSize);
}

bool EntryTester::textMatches(const std::uint8_t* header, const std::uint8_t* data, std::uint32_t packedSize) {
    const std::uint32_t unpacked = get32(header + hdr::kUnpackedSize);
    // decode writes into text_, which holds kEntryBufferSize bytes, so a larger entry is never
    // unpacked and counts as not matching.
    if (unpacked > kEntryBufferSize || packedSize > kEntryBufferSize) return false;
    // Stored data is searched in place, over the shorter of the two lengths: 500 packed and 400
    // unpacked bytes search 400.
    if (header[hdr::kMethodKind] == '0') return pattern_.foundIn(data, std::min(packedSize, unpacked));
    codec_->decode(data, packedSize, text_.data(), static_cast<std::uint16_t>(unpacked));
    return pattern_.foundIn(text_.data(), unpacked);
}

void markStoredHeader(std::uint8_t* header) {
    const std::size_t size = header[hdr::kSize];
    header[hdr::kFlags] = static_cast<std::uint8_t>(header[hdr::kFlags] | efMarked);
    // The checksum is the low byte of the sum over the size bytes behind the first two: for size
    // 200 these are bytes 2 to 201, and a sum of 1000 is stored as 232.
    unsigned sum = 0;
    for (std::size_t i = 2; i < size + 2; ++i) sum += header[i];
    header[hdr::kChecksum] = static_cast<std::uint8_t>(sum);
}

void addFound(const ArchiveImage& image, std::size_t k, ScannedArchive& result) {
    const StoredEntry& entry = image.entries[k];
    const std::uint8_t* header = image.bytes.data() + entry.headerOffset;
    result.found.push_back(FoundEntry{static_cast<std::uint16_t>(k + 1),
                                      std::string(field(header, hdr::kSubject, hdr::kSubjectCapacity))});
    // Kept as an index, not a pointer, because the insert may move the buffer.
    const std::size_t at = result.blocks.size();
    result.blocks.insert(result.blocks.end(), header, header + entry.headerLength + entry.packedSize);
    markStoredHeader(result.blocks.data() + at);
}

}  // namespace snibox
