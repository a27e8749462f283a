#pragma once
// Writing a file so that it is never seen half written: the bytes go to a temporary file
// beside the target, are flushed to the disk, and the temporary then takes the target's
// name in one rename. A SafeReplace that is neither committed nor kept removes its
// temporary when it goes.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/binary_file.h"

namespace snibox {

class SafeReplace {
public:
    explicit SafeReplace(std::string target);
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    const std::string& target() const { return target_; }
    BinaryFile& file() { return file_; }
    void write(std::string_view bytes) { file_.write(bytes.data(), bytes.size()); }

    // Flushes and renames over the target; with a backup path, the old target stays
    // under that name as well (a second link, made before the rename).
    void commit(const std::string& backupPath = {});
    // The same for a target name that must not exist yet (raises IoError if it does).
    void commitNew();

private:
    void finish();
    std::string target_;
    std::string temporary_;
    BinaryFile file_;
    bool done_ = false;
};

// Replaces target by bytes through a SafeReplace (backup as for commit).
void replaceFile(const std::string& target, std::string_view bytes, const std::string& backupPath = {});

}  // namespace snibox
