#pragma once
// The all-archives scan: every archive of a list is read, its entries tested (the keys
// first, the text only where the keys did not match), and the matching entries handed
// on in list order as the blocks a result archive takes: the stored header with the mark
// flag set and its checksum made anew, then the packed data unchanged.
//
// With more than one worker the archives are read and their entries tested in parallel
// (large archives in several pieces); the results are still handed on one archive after
// the other in list order, in the caller's thread, so that what is built from them is
// byte for byte what a single worker builds.
//
// With a cache directory (search_cache.h) an archive whose cache file holds is tested on
// what the file kept, and read only for the blocks of its matching entries; any other is
// read and unpacked as before and its cache file written on the way (not by a search of
// the keys only, which unpacks nothing). What is found does not depend on the cache.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437_text.h"
#include "platform/io_error.h"

namespace snibox {

struct FoundEntry {
    std::uint16_t number = 0;  // 1-based place in its archive
    Cp437Text subject;
};

enum class ScanProblem : std::uint8_t {
    None,
    Unreadable,  // the file could not be read (systemText says why)
    NotSwag,     // too short, of the old format, or cut off before its description
};

struct ScannedArchive {
    std::string path;
    std::vector<FoundEntry> found;
    std::vector<std::uint8_t> blocks;  // the found entries as a result archive stores them
    ScanProblem problem = ScanProblem::None;
    std::string systemText;
    // The kind of input/output problem and its errno value behind systemText, for swg's
    // English reason.
    IoProblem ioProblem = IoProblem::Other;
    int errorNumber = 0;
};

struct ScanOptions {
    Cp437Text searchText;  // folded
    bool keysOnly = false;
    unsigned workers = 1;  // 0: one per core
    // Where the search keeps what it read of each archive (search_cache.h); empty: no
    // cache, every entry is unpacked.
    std::string cacheDirectory;
    // Asked before each archive (in the caller's thread); true ends the scan there.
    std::function<bool()> stop = nullptr;
};

// The number of cores, at least 1.
unsigned coreCount();

// Scans the archives. begun(i) (when given) is called before archive i is handed to done(); both run
// in the caller's thread, in list order. Archives that cannot be read or are no SWAG
// archives come with their problem and nothing found; the scan goes on.
void scanArchives(const std::vector<std::string>& paths, const ScanOptions& options,
                  const std::function<void(std::size_t index)>& begun,
                  const std::function<void(ScannedArchive& archive)>& done);

// Sets the mark flag and the checksum of a stored header (size + 2 bytes).
void markStoredHeader(std::uint8_t* header);

}  // namespace snibox
