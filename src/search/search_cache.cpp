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

// The largest record an entry can have, and the runs the file is read in besides it: small
// enough to stay in the processor's cache while its records are checked and tested.
constexpr std::size_t kLargestRecord = 1 + kSearchTextCapacity + 4 + kEntryBufferSize;
constexpr std::size_t kRunBytes = std::size_t{256} * 1024;
constexpr std::size_t kBufferBytes = kRunBytes + kLargestRecord;

// A cache file read front to back through the buffer: want(n) makes sure that n bytes from
// the current place stand in the buffer, reading on and moving the bytes not yet used to
// its front when they would not fit behind.
class SearchCache::Reader {
public:
    Reader(const std::string& path, char* buffer) : file_(path, BinaryFile::Mode::Read), buffer_(buffer) {
        size_ = file_.size();
    }

    std::uint64_t size() const { return size_; }
    const char* here() const { return buffer_ + at_; }
    void skip(std::size_t n) { at_ += n; }
    bool atEnd() const { return at_ == have_ && read_ == size_; }

    // False when the file ends first, or n would not fit in the buffer.
    bool want(std::size_t n) {
        if (have_ - at_ >= n) return true;
        if (n > kBufferBytes || size_ - read_ < n - (have_ - at_)) return false;
        if (kBufferBytes - at_ < n) {
            std::memmove(buffer_, buffer_ + at_, have_ - at_);
            have_ -= at_;
            at_ = 0;
        }
        const std::size_t more = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferBytes - have_, size_ - read_));
        file_.readExactlyAt(read_, buffer_ + have_, more);
        read_ += more;
        have_ += more;
        return true;
    }

private:
    BinaryFile file_;
    char* buffer_;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;  // bytes of the file read so far
    std::size_t have_ = 0;    // bytes standing in the buffer
    std::size_t at_ = 0;      // the current place in the buffer
};

std::optional<CachedHits> SearchCache::test(const std::string& cacheDirectory, const std::string& archivePath,
                                            const FileIdentity& identity, const EntryTester& tester) {
    try {
        const std::string path = searchCachePath(cacheDirectory, archivePath);
        if (!fileIdentityAt(path)) return std::nullopt;
        // Not zeroed: only what the file puts there is ever read.
        if (!buffer_) buffer_.reset(new char[kBufferBytes]);
        Reader file(path, buffer_.get());
        const std::string absolute = absolutePath(archivePath);
        if (file.size() > 2 * kLargestArchiveSize + kHeaderSize) return std::nullopt;
        if (!file.want(kHeaderSize)) return std::nullopt;
        const char* p = file.here();
        if (std::memcmp(p, kMagic, sizeof kMagic) != 0 || get(p + 8, 4) != kFormatVersion) return std::nullopt;
        const std::uint64_t entryCount = get(p + 12, 4);
        if (get(p + 16, 8) != identity.device || get(p + 24, 8) != identity.inode || get(p + 32, 8) != identity.size ||
            static_cast<std::int64_t>(get(p + 40, 8)) != identity.modifiedNs)
            return std::nullopt;
        const std::uint64_t payloadLength = get(p + 48, 8);
        const std::uint64_t sum = get(p + 56, 8);
        const std::uint64_t pathLength = get(p + 64, 4);
        if (pathLength != absolute.size() || kHeaderSize + pathLength + payloadLength != file.size() ||
            entryCount > kMaxEntries)
            return std::nullopt;
        file.skip(kHeaderSize);
        if (!file.want(pathLength) || std::string_view(file.here(), pathLength) != absolute) return std::nullopt;
        std::uint64_t computed = pathSum(absolute);
        file.skip(pathLength);
        CachedHits result;
        result.hits.assign(entryCount, 0);
        for (std::uint64_t k = 0; k < entryCount; ++k) {
            if (!file.want(1)) return std::nullopt;
            const std::size_t keysLength = static_cast<unsigned char>(*file.here());
            if (keysLength > kSearchTextCapacity || !file.want(1 + keysLength + 4)) return std::nullopt;
            const std::uint64_t textLength = get(file.here() + 1 + keysLength, 4);
            if (textLength > kEntryBufferSize) return std::nullopt;
            const std::size_t recordLength = 1 + keysLength + 4 + static_cast<std::size_t>(textLength);
            if (!file.want(recordLength)) return std::nullopt;
            const char* record = file.here();
            computed = withRecord(computed, checksum(record, recordLength));
            // Tested before the file is known to be whole; the hits count only then.
            const bool hit = tester.matchesCached(std::string_view(record + 1, keysLength),
                                                  std::string_view(record + 1 + keysLength + 4, textLength));
            result.hits[k] = hit ? 1 : 0;
            result.anyHit = result.anyHit || hit;
            file.skip(recordLength);
        }
        if (computed != sum || !file.atEnd()) return std::nullopt;
        return result;
    } catch (const IoError&) {
    } catch (const std::bad_alloc&) {}
    return std::nullopt;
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
