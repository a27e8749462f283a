#pragma once
// What the all-archives search keeps of an archive so that it need not unpack it again:
// per entry the first 25 characters of its search keys and the text the text test looks
// at. One file per archive in the cache directory, named after the archive's absolute
// path; it is trusted only while the archive has the device, inode, size and modification
// time it had when the file was written, and only when its header (format version, the
// archive's path and identity) and checksum hold. Anything else is no cache: the search
// then reads the archive and writes the file anew. Losing or spoiling a cache file costs
// only time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binary_file.h"

namespace snibox {

struct ArchiveImage;

struct CachedEntry {
    std::string_view keys;  // at most the 25 characters the key test looks at
    std::string_view text;  // empty when the entry has no text the text test can read
};

// The cache file of one archive as read last. Each worker keeps one, so that its memory
// serves archive after archive.
class SearchCache {
public:
    // Reads the cache file of the archive; true when it is whole and belongs to the
    // archive as it is now (identity), false for a missing, foreign, damaged or outdated
    // file (entries() is empty then).
    bool load(const std::string& cacheDirectory, const std::string& archivePath, const FileIdentity& identity);

    const std::vector<CachedEntry>& entries() const { return entries_; }

private:
    bool parse(const std::string& archivePath, const FileIdentity& identity, std::size_t size);

    std::vector<char> bytes_;           // grows to the largest file read, never shrinks
    std::vector<CachedEntry> entries_;  // views into bytes_
};

// The part of an archive's cache file behind its header, put together while the archive
// is tested: the keys and the length of every entry's text are set at once, and each
// entry's text is written in its place by the worker that tests it (text(k) has room for
// testedTextLength bytes), so that pieces of an archive fill it side by side.
// The memory given (storage) is used again when it is large enough; takeStorage() gives it
// back for the next archive, so that a scan does not map and unmap memory per archive.
class CachePayload {
public:
    CachePayload(const ArchiveImage& image, std::vector<std::uint8_t> storage = {});
    std::uint8_t* text(std::size_t k) { return bytes_.data() + textOffsets_[k]; }
    std::string_view bytes() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
    std::size_t entryCount() const { return textOffsets_.size(); }
    std::vector<std::uint8_t> takeStorage() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> textOffsets_;
};

// Writes the cache file of an archive just read: its path, the identity it had before it
// was read, and the payload with every text written. Nothing is written when
// the archive changed meanwhile. Never throws: a cache that cannot be written only costs
// time. True when the file was put in place.
bool storeSearchCache(const std::string& cacheDirectory, const FileIdentity& identity, const std::string& archivePath,
                      const CachePayload& payload);

// The name of an archive's cache file in the cache directory.
std::string searchCachePath(const std::string& cacheDirectory, const std::string& archivePath);

}  // namespace snibox
