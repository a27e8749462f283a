#pragma once
// Writing a file so that it is never seen half written: the bytes go to a fresh file
// beside the target, which is flushed to disk and then renamed over the target.
// (A minimal version for this branch; the full one replaces it.)
#include <string>
#include <string_view>

#include "platform/binary_file.h"

namespace snibox {

class SafeReplace {
public:
    // Creates the temporary file beside target (raises IoError when it cannot).
    explicit SafeReplace(std::string target);
    // Removes the temporary file unless it was committed.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    BinaryFile& file() { return file_; }
    void write(std::string_view bytes) { file_.write(bytes.data(), bytes.size()); }
    // Flushes and closes the new file, keeps an existing target under backupPath (when
    // given) and renames the new file to the target.
    void commit(const std::string& backupPath = {});
    // As commit, for a target that must not exist yet (raises IoError when it does).
    void commitNew();

private:
    void finish();
    void syncDirectory() const;

    std::string target_;
    std::string temporary_;
    BinaryFile file_;
    bool committed_ = false;
};

// The whole job in one call.
void replaceFile(const std::string& target, std::string_view bytes, const std::string& backupPath = {});

}  // namespace snibox
