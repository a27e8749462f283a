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
#include <vector>

#include "platform/binary_file.h"
#include "platform/unflushed_replace.h"

namespace snibox {

struct ArchiveImage;
class EntryTester;

// The hits of an archive's entries as its cache file tells them: one byte per entry, 1
// where the entry matches.
struct CachedHits {
    std::vector<std::uint8_t> hits;
    bool anyHit = false;
};

// Reads the cache files of archive after archive. The file is read in runs that stay in
// the processor's cache, and each entry is tested as soon as its record is in; the memory
// for the runs is taken once and serves every file.
class SearchCache {
public:
    // The hits of the tester on every entry the archive's cache file describes, when the
    // file is whole and belongs to the archive as it is now (identity); nothing for a
    // missing, foreign, damaged or outdated file.
    std::optional<CachedHits> test(const std::string& cacheDirectory, const std::string& archivePath,
                                   const FileIdentity& identity, const EntryTester& tester);

private:
    class Reader;

    std::unique_ptr<char[]> buffer_;  // kept from file to file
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
