#pragma once
// Work on the numbers 0..count-1 shared among workers: each takes the next piece of
// numbers until none is left. The caller's thread is one of the workers, and the only one
// when no thread can be started; the call returns when all pieces are done, and passes on
// the first exception a worker raised.
#include <cstddef>
#include <functional>

namespace snibox {

// work(worker, first, end) handles the numbers first..end-1; worker is 0..workers-1,
// and one worker's calls never overlap, so it may keep state of its own.
void forEachPiece(std::size_t count, std::size_t pieceSize, unsigned workers,
                  const std::function<void(unsigned worker, std::size_t first, std::size_t end)>& work);

}  // namespace snibox
