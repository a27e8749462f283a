#include "search/archive_scan.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/binary_file.h"
#include "platform/cache_directory.h"
#include "platform/io_error.h"
#include "search/archive_image.h"
#include "search/search_cache.h"

namespace snibox {

namespace {

// Large archives are tested in pieces of about this many packed bytes, so that no single
// archive keeps one worker busy while the others wait.
constexpr std::size_t kPieceBytes = std::size_t{32} * 1024;
// Archives read ahead of the one being handed on may hold this much memory together
// (none after memory ran out once).
constexpr std::size_t kReadAheadBytes = std::size_t{64} * 1024 * 1024;

// The pieces an archive is tested in: runs of entries of about kPieceBytes packed bytes.
std::vector<std::pair<std::size_t, std::size_t>> piecesOf(const ArchiveImage& image) {
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    std::size_t first = 0, bytes = 0;
    for (std::size_t k = 0; k < image.entries.size(); ++k) {
        bytes += image.entries[k].packedSize + image.entries[k].headerLength;
        if (bytes >= kPieceBytes || k + 1 == image.entries.size()) {
            pieces.emplace_back(first, k + 1);
            first = k + 1;
            bytes = 0;
        }
    }
    return pieces;
}

ScannedArchive resultOf(const ArchiveImage& image, const std::vector<std::uint8_t>& hits) {
    ScannedArchive result;
    result.path = image.path;
    result.problem = image.problem;
    result.systemText = image.systemText;
    result.ioProblem = image.ioProblem;
    result.errorNumber = image.errorNumber;
    for (std::size_t k = 0; k < hits.size(); ++k)
        if (hits[k]) addFound(image, k, result);
    return result;
}

// An archive that could not be scanned for want of memory: reported, nothing found.
ScannedArchive outOfMemory(const std::string& path) {
    ScannedArchive result;
    result.path = path;
    result.problem = ScanProblem::Unreadable;
    result.systemText = kOutOfMemoryText;
    result.ioProblem = IoProblem::System;
    result.errorNumber = ENOMEM;
    return result;
}

// What the cache says of an archive before it is read: the identity the archive has now
// and, when its cache file is valid, the hits of its entries.
struct CacheProbe {
    std::optional<FileIdentity> identity;
    std::optional<std::vector<std::uint8_t>> hits;
    bool anyHit = false;
};

CacheProbe probeCache(const std::string& path, const ScanOptions& options, const EntryTester& tester,
                      SearchCache& cache) {
    CacheProbe probe;
    if (options.cacheDirectory.empty()) return probe;
    try {
        probe.identity = fileIdentityAt(path);
    } catch (const IoError&) {
        return probe;
    }
    if (!probe.identity) return probe;
    std::optional<CachedHits> cached = cache.test(options.cacheDirectory, path, *probe.identity, tester);
    if (!cached) return probe;
    probe.hits = std::move(cached->hits);
    probe.anyHit = cached->anyHit;
    return probe;
}

// The archive read for the blocks of the entries its cache found: kept when its walk
// agrees with the cache, else read again below as if there were no cache.
bool cacheAgrees(const CacheProbe& probe, const ArchiveImage& image) {
    return image.problem == ScanProblem::None && image.entries.size() == probe.hits->size();
}

// Whether reading this archive also writes its cache file: a search that unpacks every
// text anyway, of an archive that could be walked.
bool buildsCache(const CacheProbe& probe, const ScanOptions& options, const ArchiveImage& image) {
    return probe.identity && !options.keysOnly && !options.cacheDirectory.empty() && image.problem == ScanProblem::None;
}

// One archive read and tested in the caller's thread. Memory that runs out costs only
// this archive; the tester is made again for the next one.
ScannedArchive scanAlone(const std::string& path, const ScanOptions& options, std::unique_ptr<EntryTester>& tester,
                         SearchCache& cache, std::vector<std::uint8_t>& records) {
    try {
        if (!tester) tester = std::make_unique<EntryTester>(options);
        CacheProbe probe = probeCache(path, options, *tester, cache);
        if (probe.hits && !probe.anyHit) return resultOf(ArchiveImage{path, {}, {}, ScanProblem::None, {}}, {});
        const ArchiveImage image = loadArchiveImage(path);
        if (probe.hits && cacheAgrees(probe, image)) return resultOf(image, *probe.hits);
        std::vector<std::uint8_t> hits(image.entries.size());
        if (buildsCache(probe, options, image)) {
            CacheFileWriter writer(options.cacheDirectory, *probe.identity, image);
            for (const auto& [first, end] : piecesOf(image))
                writer.testAndWrite(image, first, end, *tester, records, hits.data());
            writer.finish();
        } else {
            for (std::size_t k = 0; k < image.entries.size(); ++k) hits[k] = tester->matches(image, image.entries[k]);
        }
        return resultOf(image, hits);
    } catch (const std::bad_alloc&) {
        tester.reset();
    }
    return outOfMemory(path);
}

void scanSequentially(const std::vector<std::string>& paths, const ScanOptions& options,
                      const std::function<void(std::size_t)>& begun, const std::function<void(ScannedArchive&)>& done) {
    std::unique_ptr<EntryTester> tester;
    SearchCache cache;
    std::vector<std::uint8_t> records;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (options.stop && options.stop()) return;
        begun(i);
        ScannedArchive result = scanAlone(paths[i], options, tester, cache, records);
        done(result);
    }
}

// The parallel scan: one queue of jobs, served in order by the workers. Reading an
// archive is a job; once read, its pieces go to the front of the queue, so the archives
// are finished roughly in list order while the caller hands them on strictly in order.
class ParallelScan {
public:
    ParallelScan(const std::vector<std::string>& paths, const ScanOptions& options)
        : paths_(paths), options_(options), slots_(paths.size()) {
        for (std::size_t i = 0; i < paths.size(); ++i) queue_.push_back(Job{i, 0, 0, true});
    }

    ~ParallelScan() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        workAvailable_.notify_all();
        for (auto& t : threads_) t.join();
    }
    ParallelScan(const ParallelScan&) = delete;
    ParallelScan& operator=(const ParallelScan&) = delete;

    // Starts up to the given number of workers, as many as memory and the system allow;
    // returns how many run.
    std::size_t start(unsigned workers) {
        for (unsigned w = 0; w < workers; ++w) {
            try {
                testers_.push_back(std::make_unique<EntryTester>(options_));
                caches_.push_back(std::make_unique<SearchCache>());
                records_.push_back(std::make_unique<std::vector<std::uint8_t>>());
                threads_.emplace_back([this,
                                       tester = testers_.back().get(),
                                       cache = caches_.back().get(),
                                       records = records_.back().get()] { work(*tester, *cache, *records); });
            } catch (const std::bad_alloc&) {
                break;
            } catch (const std::system_error&) {
                break;
            }
        }
        return threads_.size();
    }

    // Hands the archives on in list order as the workers finish them.
    void handOn(const std::function<void(std::size_t)>& begun, const std::function<void(ScannedArchive&)>& done) {
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            if (options_.stop && options_.stop()) return;
            begun(i);
            ScannedArchive result = takeFinished(i);
            done(result);
        }
    }

private:
    struct Job {
        std::size_t archive;
        std::size_t first, end;  // entries of a piece
        bool read;
    };
    struct Slot {
        ArchiveImage image;
        std::vector<std::uint8_t> hits;
        std::unique_ptr<CacheFileWriter> writer;  // while the pieces write the cache file
        bool textsMissing = false;                // a piece failed: no cache file from this read
        std::size_t piecesLeft = 0;
        bool finished = false;
        bool outOfMemory = false;
        std::exception_ptr failure;
    };

    ScannedArchive takeFinished(std::size_t i) {
        Slot& slot = slots_[i];
        {
            std::unique_lock lock(mutex_);
            archiveFinished_.wait(lock, [&] { return slot.finished; });
        }
        if (slot.failure) std::rethrow_exception(slot.failure);
        ScannedArchive result;
        bool outOfMemory = slot.outOfMemory;
        if (!outOfMemory) {
            try {
                result = resultOf(slot.image, slot.hits);
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
        }
        {
            std::lock_guard lock(mutex_);
            bytesAhead_ -= slot.image.bytes.size();
            slot.image = ArchiveImage();
            slot.hits = {};
            slot.writer.reset();  // left only by a piece that failed
        }
        // What a worker lacked memory for is tried once more here, with the image of this
        // archive given back; from now on no archive is read ahead of its turn.
        if (outOfMemory) {
            {
                std::lock_guard lock(mutex_);
                readAheadLimit_ = 0;
            }
            result = scanAlone(paths_[i], options_, callerTester_, callerCache_, callerRecords_);
        }
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            handedOn_ = i + 1;
            // Only a reader held back for want of room can go on now.
            wake = roomWanted_;
            roomWanted_ = false;
        }
        if (wake) workAvailable_.notify_all();
        return result;
    }

    // The next job, or nothing when the scan stops. Reading waits while the archives read
    // ahead hold too much memory, unless it is the archive the caller waits for.
    bool nextJob(Job& job) {
        std::unique_lock lock(mutex_);
        workAvailable_.wait(lock, [&] {
            if (stop_) return true;
            if (queue_.empty()) return false;
            const Job& front = queue_.front();
            if (!front.read || bytesAhead_ < readAheadLimit_ || front.archive <= handedOn_) return true;
            roomWanted_ = true;
            return false;
        });
        if (stop_) return false;
        job = queue_.front();
        queue_.pop_front();
        return true;
    }

    void work(EntryTester& tester, SearchCache& cache, std::vector<std::uint8_t>& records) {
        Job job{};
        while (nextJob(job)) {
            try {
                if (job.read)
                    read(job.archive, tester, cache);
                else
                    test(job, tester, records);
            } catch (const std::bad_alloc&) {
                giveUp(job, nullptr);
            } catch (...) {
                giveUp(job, std::current_exception());
            }
        }
    }

    // A job that failed: an archive without memory is reported and the scan goes on; any
    // other failure ends the scan when the archive's turn comes. A failed piece finishes
    // its archive only with the last piece, for the others still read its image.
    void giveUp(const Job& job, const std::exception_ptr& failure) {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[job.archive];
        if (failure && !slot.failure) slot.failure = failure;
        slot.textsMissing = true;
        if (!failure) {
            slot.outOfMemory = true;
            readAheadLimit_ = 0;
        }
        if (!job.read && --slot.piecesLeft > 0) return;
        finishedLocked(job.archive);
    }

    void read(std::size_t archive, EntryTester& tester, SearchCache& cache) {
        CacheProbe probe = probeCache(paths_[archive], options_, tester, cache);
        if (probe.hits && !probe.anyHit) {
            finishFromCache(archive, ArchiveImage{paths_[archive], {}, {}, ScanProblem::None, {}}, {});
            return;
        }
        ArchiveImage image = loadArchiveImage(paths_[archive]);
        if (probe.hits && cacheAgrees(probe, image)) {
            finishFromCache(archive, std::move(image), std::move(*probe.hits));
            return;
        }
        std::unique_ptr<CacheFileWriter> writer;
        if (buildsCache(probe, options_, image)) {
            writer = std::make_unique<CacheFileWriter>(options_.cacheDirectory, *probe.identity, image);
            if (!writer->ok()) writer.reset();
        }
        std::vector<Job> pieces;
        for (const auto& [first, end] : piecesOf(image)) pieces.push_back(Job{archive, first, end, false});
        std::vector<std::uint8_t> hits(image.entries.size(), 0);
        std::lock_guard lock(mutex_);
        // Inserting at the front either succeeds or changes nothing, so the slot is set only
        // when its pieces are queued.
        queue_.insert(queue_.begin(), pieces.begin(), pieces.end());
        Slot& slot = slots_[archive];
        slot.hits = std::move(hits);
        slot.writer = std::move(writer);
        bytesAhead_ += image.bytes.size();
        slot.image = std::move(image);
        slot.piecesLeft = pieces.size();
        if (pieces.empty()) {
            finishedLocked(archive);
            return;
        }
        // This worker takes the first piece itself; the others are for the sleeping ones.
        if (pieces.size() > 1) workAvailable_.notify_all();
    }

    // An archive its cache answered for: its image holds the entries' blocks only where
    // something was found.
    void finishFromCache(std::size_t archive, ArchiveImage image, std::vector<std::uint8_t> hits) {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[archive];
        bytesAhead_ += image.bytes.size();
        slot.image = std::move(image);
        slot.hits = std::move(hits);
        finishedLocked(archive);
    }

    // Marks an archive finished (the mutex held); only the one the caller waits for wakes it.
    void finishedLocked(std::size_t archive) {
        slots_[archive].finished = true;
        if (archive == handedOn_) archiveFinished_.notify_one();
    }

    void test(const Job& job, EntryTester& tester, std::vector<std::uint8_t>& records) {
        Slot& slot = slots_[job.archive];
        // The image does not change while pieces of it are left; each piece writes only
        // its own hits and records.
        if (slot.writer) {
            slot.writer->testAndWrite(slot.image, job.first, job.end, tester, records, slot.hits.data());
        } else {
            for (std::size_t k = job.first; k < job.end; ++k)
                slot.hits[k] = tester.matches(slot.image, slot.image.entries[k]) ? 1 : 0;
        }
        // The last piece hands the archive on first and then finishes its cache file, so
        // that the caller need not wait for it.
        std::unique_ptr<CacheFileWriter> writer;
        {
            std::lock_guard lock(mutex_);
            if (--slot.piecesLeft > 0) return;
            writer = std::move(slot.writer);
            if (slot.textsMissing) writer.reset();
            finishedLocked(job.archive);
        }
        if (writer) writer->finish();
    }

    const std::vector<std::string>& paths_;
    const ScanOptions& options_;
    std::vector<std::unique_ptr<EntryTester>> testers_;  // one per worker
    std::vector<std::unique_ptr<SearchCache>> caches_;   // one per worker
    std::unique_ptr<EntryTester> callerTester_;          // for archives tried again
    SearchCache callerCache_;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> records_;  // each worker's cache records
    std::vector<std::uint8_t> callerRecords_;
    std::vector<std::thread> threads_;
    std::vector<Slot> slots_;
    std::deque<Job> queue_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable archiveFinished_;
    std::size_t bytesAhead_ = 0;
    std::size_t readAheadLimit_ = kReadAheadBytes;  // none once memory ran out
    std::size_t handedOn_ = 0;
    bool roomWanted_ = false;  // a worker waits for the archives read ahead to be handed on
    bool stop_ = false;
};

}  // namespace

unsigned coreCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

void scanArchives(const std::vector<std::string>& paths, const ScanOptions& requested,
                  const std::function<void(std::size_t index)>& begun,
                  const std::function<void(ScannedArchive& archive)>& done) {
    // A cache directory that cannot be made holds nothing to read, and no archive's texts
    // need be gathered for it.
    ScanOptions options = requested;
    if (!options.cacheDirectory.empty() && !paths.empty() && !makeCacheDirectory(options.cacheDirectory))
        options.cacheDirectory.clear();
    const unsigned workers = options.workers == 0 ? coreCount() : options.workers;
    const std::function<void(std::size_t)> announce = [&](std::size_t i) {
        if (begun) begun(i);
    };
    if (workers > 1 && !paths.empty()) {
        // Fewer workers when memory or the system cannot give more; with none at all the
        // caller's thread scans alone.
        std::unique_ptr<ParallelScan> parallel;
        try {
            parallel = std::make_unique<ParallelScan>(paths, options);
        } catch (const std::bad_alloc&) {}
        if (parallel && parallel->start(workers) > 0) {
            parallel->handOn(announce, done);
            return;
        }
    }
    scanSequentially(paths, options, announce, done);
}

}  // namespace snibox
