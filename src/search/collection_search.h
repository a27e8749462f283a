#pragma once
// The all-archives search from the list of archives to the filled result archive.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "search/archive_scan.h"
#include "search/result_archive.h"

namespace snibox {

struct SkippedArchive {
    std::string path;
    ScanProblem problem = ScanProblem::None;
    std::string systemText;
};

struct CollectionSearchOutcome {
    std::uint32_t foundCount = 0;         // the entries the target took
    std::uint32_t leftOutCount = 0;       // found entries beyond the most an archive may hold
    std::vector<SkippedArchive> skipped;  // in list order
    bool stopped = false;                 // the options' stop ended the scan; nothing finished
};

// Scans the archives and adds their found entries to the target in list order; the
// target is finished (written and put in place) only when something was found, so that
// a search without matches leaves no new file and an extended one as it was.
// A scan ended by the options' stop finishes nothing.
// begun(i) comes before the results of archive i are added, seen(archive) after them.
CollectionSearchOutcome searchCollection(ResultArchive& target, const std::vector<std::string>& paths,
                                         const ScanOptions& options,
                                         const std::function<void(std::size_t index)>& begun,
                                         const std::function<void(const ScannedArchive&)>& seen = {});

}  // namespace snibox
