#include "search/archive_image.h"

#include <algorithm>
#include <new>
#include <optional>

#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "platform/binary_file.h"
#include "platform/directory_listing.h"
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

std::string notRegularFileText(const std::string& path) {
    const std::optional<DirectoryItem> item = statPath(path);
    if (!item || item->kind == EntryKind::File) return {};
    return item->kind == EntryKind::Directory ? "Ist ein Verzeichnis" : kNotAnOrdinaryFileText;
}

namespace {

// The walk over the headers of size bytes, the rule every reader shares. headerAt(p)
// gives the first kWalkedHeaderBytes of the header at p, where a header may begin: every
// header leaves room for its data and the description behind it, so those bytes always
// lie inside the file. Fills entries, or returns NotSwag with none.
constexpr std::size_t kWalkedHeaderBytes = hdr::kPackedSize + 4;

// Archives up to this size are read into memory as their headers are walked, a stretch
// of kWalkStretch bytes at a time; larger files are walked header by header first.
constexpr std::uint64_t kWalkedInPlaceSize = std::uint64_t{64} * 1024 * 1024;
constexpr std::size_t kWalkStretch = std::size_t{256} * 1024;

template <class HeaderAt>
ScanProblem walkHeaders(std::size_t size, HeaderAt headerAt, std::vector<StoredEntry>& entries) {
    entries.clear();
    if (size < kHeaderRecordSize || headerAt(0)[hdr::kSize] < kLastNonHeaderSize) return ScanProblem::NotSwag;
    std::size_t position = 0;
    for (const std::uint8_t* header = headerAt(0); header[hdr::kSize] > kLastNonHeaderSize;
         header = headerAt(position)) {
        StoredEntry entry;
        entry.headerOffset = position;
        entry.headerLength = std::size_t{header[hdr::kSize]} + 2;
        entry.dataOffset = position + entry.headerLength;
        entry.packedSize = get32(header + hdr::kPackedSize);
        if (entry.dataOffset + kDescriptionSize > size || entries.size() == kMaxEntries ||
            size - entry.dataOffset - kDescriptionSize < entry.packedSize) {
            entries.clear();
            return ScanProblem::NotSwag;
        }
        entries.push_back(entry);
        position = entry.dataOffset + entry.packedSize;
    }
    return ScanProblem::None;
}

}  // namespace

void findEntries(ArchiveImage& image) {
    const std::vector<std::uint8_t>& b = image.bytes;
    image.problem = walkHeaders(
        b.size(), [&](std::size_t p) { return b.data() + p; }, image.entries);
}

ArchiveImage loadArchiveImage(const std::string& path) {
    ArchiveImage image;
    image.path = path;
    // Only a regular file is opened: opening a pipe would wait for a writer, a device may
    // never end.
    if (std::string why = notRegularFileText(path); !why.empty()) {
        image.problem = ScanProblem::Unreadable;
        if (why != kNotAnOrdinaryFileText) {
            image.ioProblem = IoProblem::System;
            image.errorNumber = EISDIR;
        }
        image.systemText = std::move(why);
        return image;
    }
    try {
        BinaryFile file(path, BinaryFile::Mode::Read);
        const std::uint64_t size = file.size();
        // A file larger than any archive is no archive. Otherwise the headers are walked
        // on the file first, so that a file that is no archive is never read whole.
        if (size > kLargestArchiveSize) {
            image.problem = ScanProblem::NotSwag;
            return image;
        }
        std::uint8_t header[kWalkedHeaderBytes];
        const auto headerAt = [&](std::size_t p) {
            file.readExactlyAt(p, header, sizeof header);
            return header;
        };
        if (size > kWalkedInPlaceSize) {
            image.problem = walkHeaders(static_cast<std::size_t>(size), headerAt, image.entries);
            if (image.problem != ScanProblem::None) return image;
            image.bytes.resize(static_cast<std::size_t>(size));
            file.readExactlyAt(0, image.bytes.data(), image.bytes.size());
            return image;
        }
        // An archive of ordinary size is read into its place as the walk goes, a stretch
        // at a time instead of a read per header; what is no archive is left after its
        // first stretches.
        image.bytes.resize(static_cast<std::size_t>(size));
        std::size_t read = 0;
        const auto headerInPlace = [&](std::size_t p) -> const std::uint8_t* {
            if (p + kWalkedHeaderBytes > image.bytes.size()) return headerAt(p);
            if (p + kWalkedHeaderBytes > read) {
                const std::size_t end =
                    std::min(image.bytes.size(), std::max(p + kWalkedHeaderBytes, read + kWalkStretch));
                file.readExactlyAt(read, image.bytes.data() + read, end - read);
                read = end;
            }
            return image.bytes.data() + p;
        };
        image.problem = walkHeaders(image.bytes.size(), headerInPlace, image.entries);
        if (image.problem != ScanProblem::None) {
            image.bytes = {};
            return image;
        }
        if (read < image.bytes.size()) file.readExactlyAt(read, image.bytes.data() + read, image.bytes.size() - read);
    } catch (const IoError& e) {
        image = ArchiveImage{path, {}, {}, ScanProblem::Unreadable, e.systemText(), e.problem(), e.errorNumber()};
    } catch (const std::bad_alloc&) {
        image = ArchiveImage{path, {}, {}, ScanProblem::Unreadable, kOutOfMemoryText, IoProblem::System, ENOMEM};
    }
    return image;
}

EntryTester::EntryTester(const ScanOptions& options)
    : searchText_(options.searchText.bytes()),
      pattern_(options.searchText.bytes()),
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
    const std::string_view text = textOf(header, image.bytes.data() + entry.dataOffset, entry.packedSize);
    return pattern_.foundIn(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool EntryTester::matchesWritingText(const ArchiveImage& image, const StoredEntry& entry, std::uint8_t* text) {
    const std::uint8_t* header = image.bytes.data() + entry.headerOffset;
    const std::uint8_t* data = image.bytes.data() + entry.dataOffset;
    const std::uint32_t length = testedTextLength(header, entry.packedSize);
    if (length > 0) {
        if (header[hdr::kMethodKind] == '0')
            std::copy_n(data, length, text);
        else
            codec_->decode(data, entry.packedSize, text, static_cast<std::uint16_t>(length));
    }
    return matchesCached(field(header, hdr::kSearchKeys, hdr::kSearchKeysCapacity),
                         std::string_view(reinterpret_cast<const char*>(text), length));
}

bool EntryTester::matchesCached(std::string_view keys, std::string_view text) const {
    if (matchKeysText(keys, searchText_)) return true;
    if (keysOnly_) return false;
    return pattern_.foundIn(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::uint32_t testedTextLength(const std::uint8_t* header, std::uint32_t packedSize) {
    const std::uint32_t unpacked = get32(header + hdr::kUnpackedSize);
    if (unpacked > kEntryBufferSize || packedSize > kEntryBufferSize) return 0;
    return header[hdr::kMethodKind] == '0' ? std::min(packedSize, unpacked) : unpacked;
}

std::string_view EntryTester::textOf(const std::uint8_t* header, const std::uint8_t* data, std::uint32_t packedSize) {
    const std::uint32_t length = testedTextLength(header, packedSize);
    if (length == 0) return {};
    if (header[hdr::kMethodKind] == '0') return {reinterpret_cast<const char*>(data), length};
    codec_->decode(data, packedSize, text_.data(), static_cast<std::uint16_t>(length));
    return {reinterpret_cast<const char*>(text_.data()), length};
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
                                      Cp437Text(std::string(field(header, hdr::kSubject, hdr::kSubjectCapacity)))});
    const std::size_t at = result.blocks.size();
    result.blocks.insert(result.blocks.end(), header, header + entry.headerLength + entry.packedSize);
    markStoredHeader(result.blocks.data() + at);
}

}  // namespace snibox
