/*
 * Splits a range of numbers into pieces that the caller's thread and its helpers draw from one
 * shared atomic counter, so a slow piece holds up only its own worker. The first exception is kept
 * under a mutex and rethrown once the helpers are joined.
 */
#include "search/parallel_pieces.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace snibox {

void forEachPiece(std::size_t count, std::size_t pieceSize, unsigned workers,
                  const std::function<void(unsigned worker, std::size_t first, std::size_t end)>& work) {
    if (count == 0) return;
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    // Rounded up so that a short last piece counts: 17 numbers in pieces of 8 make 3, the last
    // holding only number 16.
    const std::size_t pieces = (count + pieceSize - 1) / pieceSize;
    workers = static_cast<unsigned>(std::clamp<std::size_t>(workers, 1, pieces));
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto run = [&](unsigned worker) {
        try {
            for (std::size_t piece; (piece = next.fetch_add(1)) < pieces;) {
                const std::size_t first = piece * pieceSize;
                work(worker, first, std::min(count, first + pieceSize));
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            next = pieces;  // the others stop after their current piece
        }
    };
    // As many helpers as the system gives; without any the caller's thread does it all.
    std::vector<std::thread> threads;
    try {
        threads.reserve(workers - 1);
        for (unsigned w = 1; w < workers; ++w) threads.emplace_back(run, w);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {}
    // run catches what work throws, so the joins below are still reached; the helpers use this
    // function's locals by reference and must end before it returns.
    run(0);
    for (auto& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace snibox
