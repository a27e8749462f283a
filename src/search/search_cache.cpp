#include "search/search_cache.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "archive/swag_format.h"
#include "platform/cache_directory.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/unflushed_replace.h"
#include "search/archive_image.h"
#include "search/search_request.h"

namespace snibox {

namespace {

// A new layout gets a new version; files of any other version are rebuilt.
constexpr char kMagic[8] = {'S', 'N', 'I', 'B', 'S', 'R', 'C', 'H'};
constexpr std::uint32_t kFormatVersion = 2;

// magic, version, entry count, device, inode, size, modification time, payload length,
// checksum, path length; then the path and the payload.
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8 * 6 + 4;

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
std::uint64_t get(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return v;
}

// A checksum that sees every byte and runs at memory speed: four lanes of eight bytes a
// step, so that no lane waits for the multiplication of the one before.
std::uint64_t mix(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

std::uint64_t checksum(const char* data, std::size_t size) {
    std::uint64_t lane[4] = {
        0x243F6A8885A308D3ULL ^ size, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, data + i, 32);
        for (int k = 0; k < 4; ++k) lane[k] = mix(lane[k], w[k]);
    }
    std::uint64_t h = mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = mix(h, w);
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i + k < size; ++k)
        tail |= std::uint64_t{static_cast<unsigned char>(data[i + k])} << (8 * k);
    h = mix(h, tail);
    return h ^ (h >> 32);
}

// The checksum of a cache file: over the archive's path, then over each entry's record
// in turn, so that records written apart by different workers give the same sum.
std::uint64_t pathSum(std::string_view path) { return checksum(path.data(), path.size()); }
std::uint64_t withRecord(std::uint64_t sum, std::uint64_t recordSum) { return mix(sum, recordSum); }

std::uint64_t nameHash(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return h;
}

std::string_view keysOf(const ArchiveImage& image, const StoredEntry& entry) {
    const std::uint8_t* header = image.bytes.data() + entry.headerOffset;
    const std::size_t length = std::min<std::size_t>(
        std::min<std::size_t>(header[hdr::kSearchKeys], hdr::kSearchKeysCapacity), kSearchTextCapacity);
    return {reinterpret_cast<const char*>(header + hdr::kSearchKeys + 1), length};
}

}  // namespace

std::string searchCachePath(const std::string& cacheDirectory, const std::string& archivePath) {
    const std::uint64_t h = nameHash(absolutePath(archivePath));
    char digits[17];
    for (int i = 0; i < 16; ++i) digits[i] = "0123456789abcdef"[(h >> (4 * (15 - i))) & 15];
    digits[16] = '\0';
    return cacheDirectory + "/" + digits + ".search";
}

bool SearchCache::load(const std::string& cacheDirectory, const std::string& archivePath,
                       const FileIdentity& identity) {
    entries_.clear();
    try {
        const std::string path = searchCachePath(cacheDirectory, archivePath);
        if (!fileIdentityAt(path)) return false;
        BinaryFile file(path, BinaryFile::Mode::Read);
        const std::uint64_t size = file.size();
        if (size < kHeaderSize || size > 2 * kLargestArchiveSize + kHeaderSize) return false;
        if (bytes_.size() < size) bytes_.resize(static_cast<std::size_t>(size));
        file.readExactlyAt(0, bytes_.data(), static_cast<std::size_t>(size));
        if (parse(archivePath, identity, static_cast<std::size_t>(size))) return true;
    } catch (const IoError&) {
    } catch (const std::bad_alloc&) {}
    entries_.clear();
    return false;
}

bool SearchCache::parse(const std::string& archivePath, const FileIdentity& identity, std::size_t size) {
    const char* p = bytes_.data();
    if (std::memcmp(p, kMagic, sizeof kMagic) != 0 || get(p + 8, 4) != kFormatVersion) return false;
    const std::uint64_t entryCount = get(p + 12, 4);
    if (get(p + 16, 8) != identity.device || get(p + 24, 8) != identity.inode || get(p + 32, 8) != identity.size ||
        static_cast<std::int64_t>(get(p + 40, 8)) != identity.modifiedNs)
        return false;
    const std::uint64_t payloadLength = get(p + 48, 8);
    const std::uint64_t sum = get(p + 56, 8);
    const std::uint64_t pathLength = get(p + 64, 4);
    if (kHeaderSize + pathLength + payloadLength != size || entryCount > kMaxEntries) return false;
    if (std::string_view(p + kHeaderSize, pathLength) != absolutePath(archivePath)) return false;
    std::uint64_t computed = pathSum(std::string_view(p + kHeaderSize, pathLength));
    std::size_t at = kHeaderSize + pathLength;
    entries_.reserve(entryCount);
    for (std::uint64_t k = 0; k < entryCount; ++k) {
        if (size - at < 1) return false;
        const std::size_t keysLength = static_cast<unsigned char>(p[at]);
        if (keysLength > kSearchTextCapacity || size - at - 1 < keysLength + 4) return false;
        const std::uint64_t textLength = get(p + at + 1 + keysLength, 4);
        if (textLength > kEntryBufferSize || size - at - 1 - keysLength - 4 < textLength) return false;
        const std::size_t recordLength = 1 + keysLength + 4 + static_cast<std::size_t>(textLength);
        computed = withRecord(computed, checksum(p + at, recordLength));
        entries_.push_back(CachedEntry{std::string_view(p + at + 1, keysLength),
                                       std::string_view(p + at + 1 + keysLength + 4, textLength)});
        at += recordLength;
    }
    if (computed != sum) return false;
    return at == size;
}

CacheFileWriter::CacheFileWriter(const std::string& cacheDirectory, const FileIdentity& identity,
                                 const ArchiveImage& image)
    : archivePath_(image.path), identity_(identity) {
    try {
        if (cacheDirectory.empty()) return;
        absolutePath_ = absolutePath(image.path);
        recordOffsets_.reserve(image.entries.size() + 1);
        std::size_t size = 0;
        for (const StoredEntry& entry : image.entries) {
            recordOffsets_.push_back(size);
            const std::uint8_t* header = image.bytes.data() + entry.headerOffset;
            size += 1 + keysOf(image, entry).size() + 4 + testedTextLength(header, entry.packedSize);
        }
        recordOffsets_.push_back(size);
        recordSums_.assign(image.entries.size(), 0);
        const std::string target = searchCachePath(cacheDirectory, image.path);
        try {
            file_ = std::make_unique<UnflushedReplacement>(target);
        } catch (const IoError&) {
            // The directory may have gone since the scan made it.
            if (!makeCacheDirectory(cacheDirectory)) return;
            file_ = std::make_unique<UnflushedReplacement>(target);
        }
        file_->reserve(kHeaderSize + absolutePath_.size() + size);
    } catch (const std::exception&) {
        file_.reset();
    }
}

CacheFileWriter::~CacheFileWriter() = default;

void CacheFileWriter::testAndWrite(const ArchiveImage& image, std::size_t first, std::size_t end, EntryTester& tester,
                                   std::vector<std::uint8_t>& buffer, std::uint8_t* hits) {
    const std::size_t from = recordOffsets_[first], to = recordOffsets_[end];
    if (ok()) {
        try {
            if (buffer.size() < to - from) buffer.resize(to - from);
        } catch (const std::bad_alloc&) {
            failed_ = true;
        }
    }
    if (!ok()) {
        for (std::size_t k = first; k < end; ++k) hits[k] = tester.matches(image, image.entries[k]) ? 1 : 0;
        return;
    }
    for (std::size_t k = first; k < end; ++k) {
        const StoredEntry& entry = image.entries[k];
        std::uint8_t* record = buffer.data() + (recordOffsets_[k] - from);
        const std::size_t recordLength = recordOffsets_[k + 1] - recordOffsets_[k];
        const std::string_view keys = keysOf(image, entry);
        std::uint8_t* p = record;
        *p++ = static_cast<std::uint8_t>(keys.size());
        p = std::copy(keys.begin(), keys.end(), p);
        const std::uint32_t length =
            static_cast<std::uint32_t>(recordLength - static_cast<std::size_t>(p - record) - 4);
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(length >> (8 * i));
        hits[k] = tester.matchesWritingText(image, entry, p) ? 1 : 0;
        recordSums_[k] = checksum(reinterpret_cast<const char*>(record), recordLength);
    }
    try {
        file_->writeAt(kHeaderSize + absolutePath_.size() + from, buffer.data(), to - from);
    } catch (const IoError&) {
        failed_ = true;
    }
}

bool CacheFileWriter::finish() {
    try {
        if (!ok()) return false;
        // An archive changed while it was read is not described under its old identity.
        if (fileIdentityAt(archivePath_) != identity_) return false;
        std::uint64_t sum = pathSum(absolutePath_);
        for (std::uint64_t recordSum : recordSums_) sum = withRecord(sum, recordSum);
        std::string head(kMagic, sizeof kMagic);
        put32(head, kFormatVersion);
        put32(head, static_cast<std::uint32_t>(recordSums_.size()));
        put64(head, identity_.device);
        put64(head, identity_.inode);
        put64(head, identity_.size);
        put64(head, static_cast<std::uint64_t>(identity_.modifiedNs));
        put64(head, recordOffsets_.back());
        put64(head, sum);
        put32(head, static_cast<std::uint32_t>(absolutePath_.size()));
        head += absolutePath_;
        file_->writeAt(0, head.data(), head.size());
        // Not flushed (unflushed_replace.h): a file cut by a crash fails its checksum and
        // is made again.
        file_->commit();
        return true;
    } catch (const std::exception&) {}
    return false;
}

}  // namespace snibox
