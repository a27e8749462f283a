#pragma once
// Replacing a file that can always be made again (the search's cache) without waiting for
// the disk: the new content goes into a temporary file beside the target (of a name no
// other writer picks, made exclusively), which one rename then puts in place.
// Readers see either the old file or the whole new one. Nothing is flushed: after a crash
// the file may be cut or empty, which its reader must detect (the cache's checksum does)
// and which costs only the time to make it again. Everything else the program writes goes
// through SafeReplace (safe_replace.h).
//
// The content is written at offsets the caller knows in advance, so that several threads
// may fill their parts of one file side by side. Where the file system allows it the
// temporary file has no name until it is complete (see the constructor).
#include <cstddef>
#include <cstdint>
#include <string>

namespace snibox {

class UnflushedReplacement {
public:
    // Makes the temporary file; throws IoError.
    explicit UnflushedReplacement(std::string targetPath);
    // Removes the temporary file unless commit() put it in place.
    ~UnflushedReplacement();
    UnflushedReplacement(const UnflushedReplacement&) = delete;
    UnflushedReplacement& operator=(const UnflushedReplacement&) = delete;

    // Gives the file its size and, where the file system can, its room at once, so that
    // the writes that follow need not reserve it page by page. Only a hint: never throws.
    void reserve(std::uint64_t size) noexcept;
    // Throws IoError. Calls for parts that do not overlap may run at once.
    void writeAt(std::uint64_t offset, const void* data, std::size_t size);
    // Closes the temporary file and renames it to the target; throws IoError (the
    // temporary file is gone then, the target as it was).
    void commit();

private:
    void closeFile();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool named_ = false;  // the temporary file has its name (no unnamed files here)
    bool committed_ = false;
};

}  // namespace snibox
