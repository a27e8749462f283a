#pragma once
// One archive as the all-archives scan reads it: the places of its entries found by the
// rule every reader shares (a size byte above 176 marks a header; the next one follows
// this one's stored length and its data), walked on the file before the whole file is
// read into memory, and the test of one entry against the search.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/swag_format.h"
#include "platform/io_error.h"
#include "search/archive_scan.h"
#include "search/text_match.h"

namespace snibox {

class LzhufCodec;

struct StoredEntry {
    std::size_t headerOffset = 0;
    std::size_t headerLength = 0;  // size + 2
    std::size_t dataOffset = 0;
    std::uint32_t packedSize = 0;
};

struct ArchiveImage {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::vector<StoredEntry> entries;
    ScanProblem problem = ScanProblem::None;
    std::string systemText;
    // The kind of input/output problem and its errno value behind systemText, for swg's
    // English reason.
    IoProblem ioProblem = IoProblem::Other;
    int errorNumber = 0;
};

// The most bytes an archive can hold: the most entries, each with the longest header and
// the most data an entry may have, and the description.
inline constexpr std::uint64_t kLargestArchiveSize =
    std::uint64_t{kMaxEntries} * (kHeaderSizeBase + kStoredSourceCapacity + 2 + kEntryBufferSize) + kDescriptionSize;
// Why an archive was skipped when memory ran out.
inline constexpr const char* kOutOfMemoryText = "Nicht genug Speicher";
// Why a FIFO, a device or a socket named like an archive was not read.
inline constexpr const char* kNotAnOrdinaryFileText = "Keine gewöhnliche Datei";

// Why a path is not read as an archive: it names a directory, a pipe, a device or a
// socket. Empty for a regular file, and when the path cannot be asked (opening it says why).
std::string notRegularFileText(const std::string& path);

// Reads and walks the file. An archive that cannot be read or is not whole comes back
// with its problem and no entries: what is not a regular file is never opened, and a file
// larger than any archive can be is not read.
ArchiveImage loadArchiveImage(const std::string& path);
// Walks the headers of an archive held in memory (sets entries or problem).
void findEntries(ArchiveImage& image);

// The length of the text the text test looks at in an entry of the given stored header:
// 0 when its sizes exceed the entry buffers, the stored bytes of a stored entry (as far as
// its unpacked size goes), else the unpacked size.
std::uint32_t testedTextLength(const std::uint8_t* header, std::uint32_t packedSize);

// The keys test and then, unless only keys are asked for, the text test, for one entry
// of an image. Each worker has one: it owns a codec and a text buffer.
class EntryTester {
public:
    explicit EntryTester(const ScanOptions& options);
    ~EntryTester();
    EntryTester(const EntryTester&) = delete;
    EntryTester& operator=(const EntryTester&) = delete;

    bool matches(const ArchiveImage& image, const StoredEntry& entry);
    // As matches(), and the text the text test looks at written to
    // text[0 .. testedTextLength), for the search's cache: the text is read even where the
    // keys match.
    bool matchesWritingText(const ArchiveImage& image, const StoredEntry& entry, std::uint8_t* text);
    // The same two tests on what the cache kept of an entry.
    bool matchesCached(std::string_view keys, std::string_view text) const;

private:
    // The text the text test looks at; valid until the next call. Empty when the entry's
    // sizes exceed the entry buffers.
    std::string_view textOf(const std::uint8_t* header, const std::uint8_t* data, std::uint32_t packedSize);

    std::string searchText_;
    TextPattern pattern_;
    bool keysOnly_;
    std::unique_ptr<LzhufCodec> codec_;
    std::vector<std::uint8_t> text_;
};

// Adds entry k of the image to the result: its number and subject, and its block (the
// stored header marked and with a new checksum, then the packed data).
void addFound(const ArchiveImage& image, std::size_t k, ScannedArchive& result);

}  // namespace snibox
