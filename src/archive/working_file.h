#pragma once
// The working file: added and edited texts, uncompressed, one after the other, until
// the archive is saved. Created by the first text stored (or the first change the
// journal records), deleted by closing. Each run has a name of its own: the configured
// one, or a numbered one beside it while another run's file (alive or left by a crash)
// has that name; a run never replaces or deletes a file it did not make or take over.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/binary_file.h"

namespace snibox {

inline constexpr const char* kWorkingFileName = "~neu~.$$$";
inline constexpr const char* kJournalExtension = ".jnl";

// The journal that belongs to a working file: "~neu~.$$$" -> "~neu~.jnl".
std::string journalPathFor(const std::string& workingFilePath);

class WorkingFile {
public:
    explicit WorkingFile(std::string path = kWorkingFileName) : basePath_(path), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The configured name, from which a run's own one is chosen.
    const std::string& basePath() const { return basePath_; }
    void setPath(std::string path);
    bool isOpen() const { return file_.has_value(); }

    // Makes the file (empty) under a free name when it is not open.
    void create();
    // Appends the bytes at the end (creating the file empty first when it is not open);
    // returns where they start.
    std::uint32_t append(const std::uint8_t* data, std::size_t length);
    // Flushes what was appended to the disk.
    void flush();
    // Reads up to length bytes at offset; returns how many there were.
    std::size_t read(std::uint32_t offset, std::uint8_t* data, std::size_t length) const;
    // Takes over the working file a killed run left (recovery): read and appended to from
    // now on, deleted by closing as if this run had made it.
    void adopt(const std::string& path);
    void close();
    // Closes and deletes the file, when this run made or took it over.
    void remove();

private:
    std::string basePath_;
    std::string path_;
    std::optional<BinaryFile> file_;
    std::uint64_t length_ = 0;
    bool ours_ = false;  // path_ names a file this run made or took over
};

}  // namespace snibox
