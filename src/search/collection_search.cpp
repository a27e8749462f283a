/*
 * Feeds scanned archives one at a time into the target, noting those with a problem, then takes
 * the totals from the target.
 */
#include "search/collection_search.h"

namespace snibox {

CollectionSearchOutcome searchCollection(ResultArchive& target, const std::vector<std::string>& paths,
                                         const ScanOptions& options,
                                         const std::function<void(std::size_t index)>& begun,
                                         const std::function<void(const ScannedArchive&)>& seen) {
    CollectionSearchOutcome outcome;
    // Runs in the caller's thread, even with several workers, so outcome and target need no lock.
    scanArchives(paths, options, begun, [&](ScannedArchive& archive) {
        if (archive.problem != ScanProblem::None)
            outcome.skipped.push_back(SkippedArchive{archive.path, archive.problem, archive.systemText});
        target.add(archive);
        if (seen) seen(archive);
    });
    // The scan returns nothing to say it was cut short, so stop is asked again; turning true after
    // the last archive counts too.
    if (options.stop && options.stop()) {
        outcome.stopped = true;
        return outcome;
    }
    outcome.foundCount = target.foundCount();
    outcome.leftOutCount = target.leftOutCount();
    if (outcome.foundCount > 0) target.finish();
    return outcome;
}

}  // namespace snibox
