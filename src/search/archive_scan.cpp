#include "search/archive_scan.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "search/archive_image.h"

namespace snibox {

namespace {

// Large archives are tested in pieces of about this many packed bytes, so that no single
// archive keeps one worker busy while the others wait.
constexpr std::size_t kPieceBytes = 32 * 1024;
// Archives read ahead of the one being handed on may hold this much memory together.
constexpr std::size_t kReadAheadBytes = 64 * 1024 * 1024;

ScannedArchive resultOf(const ArchiveImage& image, const std::vector<std::uint8_t>& hits) {
    ScannedArchive result;
    result.path = image.path;
    result.problem = image.problem;
    result.systemText = image.systemText;
    for (std::size_t k = 0; k < hits.size(); ++k)
        if (hits[k]) addFound(image, k, result);
    return result;
}

void scanSequentially(const std::vector<std::string>& paths, const ScanOptions& options,
                      const std::function<void(std::size_t)>& begun,
                      const std::function<void(ScannedArchive&)>& done) {
    EntryTester tester(options);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        begun(i);
        const ArchiveImage image = loadArchiveImage(paths[i]);
        std::vector<std::uint8_t> hits(image.entries.size());
        for (std::size_t k = 0; k < image.entries.size(); ++k) hits[k] = tester.matches(image, image.entries[k]);
        ScannedArchive result = resultOf(image, hits);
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

    void run(unsigned workers, const std::function<void(std::size_t)>& begun,
             const std::function<void(ScannedArchive&)>& done) {
        std::vector<std::thread> threads;
        struct Joiner {
            ParallelScan& scan;
            std::vector<std::thread>& threads;
            ~Joiner() {
                {
                    std::lock_guard lock(scan.mutex_);
                    scan.stop_ = true;
                }
                scan.workAvailable_.notify_all();
                for (auto& t : threads) t.join();
            }
        } joiner{*this, threads};
        for (unsigned w = 0; w < workers; ++w) threads.emplace_back([this] { work(); });
        for (std::size_t i = 0; i < paths_.size(); ++i) {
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
        std::size_t piecesLeft = 0;
        bool finished = false;
        std::exception_ptr failure;
    };

    ScannedArchive takeFinished(std::size_t i) {
        Slot& slot = slots_[i];
        {
            std::unique_lock lock(mutex_);
            archiveFinished_.wait(lock, [&] { return slot.finished; });
        }
        if (slot.failure) std::rethrow_exception(slot.failure);
        ScannedArchive result = resultOf(slot.image, slot.hits);
        {
            std::lock_guard lock(mutex_);
            bytesAhead_ -= slot.image.bytes.size();
            slot.image = ArchiveImage();
            slot.hits = {};
            handedOn_ = i + 1;
        }
        workAvailable_.notify_all();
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
            return !front.read || bytesAhead_ < kReadAheadBytes || front.archive <= handedOn_;
        });
        if (stop_) return false;
        job = queue_.front();
        queue_.pop_front();
        return true;
    }

    void work() {
        EntryTester tester(options_);
        Job job{};
        while (nextJob(job)) {
            try {
                if (job.read)
                    read(job.archive);
                else
                    test(job, tester);
            } catch (...) {
                std::lock_guard lock(mutex_);
                Slot& slot = slots_[job.archive];
                if (!slot.failure) slot.failure = std::current_exception();
                slot.finished = true;
                archiveFinished_.notify_all();
            }
        }
    }

    void read(std::size_t archive) {
        ArchiveImage image = loadArchiveImage(paths_[archive]);
        std::vector<Job> pieces;
        std::size_t first = 0, bytes = 0;
        for (std::size_t k = 0; k < image.entries.size(); ++k) {
            bytes += image.entries[k].packedSize + image.entries[k].headerLength;
            if (bytes >= kPieceBytes || k + 1 == image.entries.size()) {
                pieces.push_back(Job{archive, first, k + 1, false});
                first = k + 1;
                bytes = 0;
            }
        }
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[archive];
        slot.hits.assign(image.entries.size(), 0);
        bytesAhead_ += image.bytes.size();
        slot.image = std::move(image);
        slot.piecesLeft = pieces.size();
        if (pieces.empty()) {
            slot.finished = true;
            archiveFinished_.notify_all();
            return;
        }
        for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) queue_.push_front(*p);
        workAvailable_.notify_all();
    }

    void test(const Job& job, EntryTester& tester) {
        Slot& slot = slots_[job.archive];
        // The image does not change while pieces of it are left; each piece writes only
        // its own hits.
        for (std::size_t k = job.first; k < job.end; ++k)
            slot.hits[k] = tester.matches(slot.image, slot.image.entries[k]) ? 1 : 0;
        std::lock_guard lock(mutex_);
        if (--slot.piecesLeft == 0) {
            slot.finished = true;
            archiveFinished_.notify_all();
        }
    }

    const std::vector<std::string>& paths_;
    const ScanOptions& options_;
    std::vector<Slot> slots_;
    std::deque<Job> queue_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable archiveFinished_;
    std::size_t bytesAhead_ = 0;
    std::size_t handedOn_ = 0;
    bool stop_ = false;
};

}  // namespace

unsigned coreCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

void scanArchives(const std::vector<std::string>& paths, const ScanOptions& options,
                  const std::function<void(std::size_t index)>& begun,
                  const std::function<void(ScannedArchive& archive)>& done) {
    const unsigned workers = options.workers == 0 ? coreCount() : options.workers;
    const std::function<void(std::size_t)> announce = [&](std::size_t i) {
        if (begun) begun(i);
    };
    if (workers <= 1 || paths.empty()) {
        scanSequentially(paths, options, announce, done);
        return;
    }
    ParallelScan(paths, options).run(workers, announce, done);
}

}  // namespace snibox
