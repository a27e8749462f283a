#pragma once
// Replacing a file without ever destroying the only copy: the new content is written to
// a temporary file beside the target, flushed and closed; one rename then gives it the
// target's name, and the directory is flushed too.
//
//   SafeReplace out(path);   // writes path + ".$$$"
//   out.file().write(...);
//   out.commit();            // or commitNew() for a name that must not exist
#include <string>
#include <string_view>

#include "platform/binary_file.h"

namespace snibox {

class SafeReplace {
public:
    // Creates target + ".$$$" exclusively (a stale one is removed first); throws IoError.
    explicit SafeReplace(std::string targetPath);
    // Removes the temporary file unless committed.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    const std::string& targetPath() const { return target_; }
    const std::string& temporaryPath() const { return temporary_; }
    BinaryFile& file() { return file_; }
    void write(std::string_view bytes) { file_.write(bytes.data(), bytes.size()); }

    // Flushes and closes the new file, keeps the old target as backupPath when one is
    // named, renames the new file over the target. Throws IoError; before the rename a
    // failure leaves the target untouched.
    void commit(const std::string& backupPath = {});
    // For a target that must not exist yet: the new file takes the name only while no
    // file has it; throws IoError (EEXIST) otherwise.
    void commitNew();
    bool committed() const { return committed_; }

private:
    void finishWriting();
    void discardTemporary();

    std::string target_;
    std::string temporary_;
    BinaryFile file_;
    bool committed_ = false;
    bool temporaryExists_ = false;
};

// Writes bytes as the whole new content of target the safe way; throws IoError.
void replaceFile(const std::string& targetPath, std::string_view bytes, const std::string& backupPath = {});

// Flushes a directory's entries to the disk; an empty name means the current directory.
void syncDirectory(const std::string& directory);

}  // namespace snibox
