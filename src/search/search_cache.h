#pragma once
// What the all-archives search keeps of an archive so that it need not unpack it again:
// per entry the first 25 characters of its search keys and the text the text test looks
// at. One file per archive in the cache directory, named after the archive's absolute
// path; it is trusted only while the archive has the device, inode, size and modification
// time it had when the file was written, and only when its header (format version, the
// archive's path and identity) and checksum hold. Anything else is no cache: the search
// then reads the archive and writes the file anew. Losing or spoiling a cache file costs
// only time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binary_file.h"
#include "platform/unflushed_replace.h"

namespace snibox {

struct ArchiveImage;
class EntryTester;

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

// The cache file of an archive being tested, written while its entries are: every entry's
// record (keys, text length, text) has its place in the file from the start, so that the
// pieces of an archive write theirs side by side, each from a small buffer of its worker
// that stays in the processor's cache, and the texts never gather in memory. finish()
// adds the header and puts the file in place. A writer that cannot write only costs time:
// the entries are tested all the same and no file is left behind.
class CacheFileWriter {
public:
    // Starts the temporary file of the archive just read (identity as it was before it
    // was read); ok() is false when it could not be made.
    CacheFileWriter(const std::string& cacheDirectory, const FileIdentity& identity, const ArchiveImage& image);
    ~CacheFileWriter();
    CacheFileWriter(const CacheFileWriter&) = delete;
    CacheFileWriter& operator=(const CacheFileWriter&) = delete;

    bool ok() const { return file_ && !failed_.load(std::memory_order_relaxed); }

    // Tests entries [first, end) of the image (hits[k] set to 0 or 1) and writes their
    // records; buffer is the worker's, used again from piece to piece.
    void testAndWrite(const ArchiveImage& image, std::size_t first, std::size_t end, EntryTester& tester,
                      std::vector<std::uint8_t>& buffer, std::uint8_t* hits);

    // Once every entry was written: the header, and the file in place, unless the archive
    // changed meanwhile. Never throws; true when the file was put in place.
    bool finish();

private:
    std::string archivePath_;
    std::string absolutePath_;
    FileIdentity identity_;
    std::vector<std::size_t> recordOffsets_;  // in the payload, one more at its end
    std::vector<std::uint64_t> recordSums_;
    std::unique_ptr<UnflushedReplacement> file_;
    std::atomic<bool> failed_{false};
};

// The name of an archive's cache file in the cache directory.
std::string searchCachePath(const std::string& cacheDirectory, const std::string& archivePath);

}  // namespace snibox
