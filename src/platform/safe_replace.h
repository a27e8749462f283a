#pragma once
// Replacing a file without ever destroying the only copy. The new content is written to
// a temporary file beside the target (made exclusively, a stale one removed first), flushed
// to the disk and closed; only then does one rename give it the target's name, and the
// directory is flushed too. Every writer of the program goes through here.
//
//   SafeReplace out(path);        // writes path + ".$$$"
//   out.write(bytes);             // or out.file().write(...)
//   out.commit(backupPath);       // the old file stays as backupPath
#include <functional>
#include <string>
#include <string_view>

#include "platform/binary_file.h"

namespace snibox {

// A file being written beside its target; commit() puts it in place in one rename.
class SafeReplace {
public:
    // Creates target + ".$$$" exclusively (a stale one is removed first); throws IoError.
    explicit SafeReplace(std::string targetPath);
    SafeReplace(std::string targetPath, std::string temporaryPath);
    // Removes the temporary file unless committed.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    const std::string& targetPath() const { return target_; }
    const std::string& temporaryPath() const { return temporary_; }
    BinaryFile& file() { return file_; }
    void write(std::string_view bytes) { file_.write(bytes.data(), bytes.size()); }

    // Flushes and closes the new file; keeps the old target as backupPath when one is
    // named and the target exists (a second name of the same file; where links are not
    // possible, a flushed copy); renames the new file over the target; flushes the
    // directory. Throws IoError. A failure before the rename leaves the target untouched
    // and removes the temporary file; when only the directory flush fails, the new
    // content is in place (committed() is true) and the error says so.
    void commit(const std::string& backupPath = {});
    // For a target that must not exist yet: the new file takes the name only while no
    // file has it, in one step; throws IoError with EEXIST otherwise.
    void commitNew();
    // Has the new content taken the target's name?
    bool committed() const { return committed_; }

private:
    void finishWriting();
    void keepBackup(const std::string& backupPath);
    void takeNameIfFree();
    // Flushes and closes the file, gives it its name by giveName, flushes the directory;
    // on failure the temporary file goes.
    void putInPlace(const std::function<void()>& giveName);
    void discardTemporary();

    std::string target_;
    std::string temporary_;
    BinaryFile file_;
    bool committed_ = false;
    bool temporaryExists_ = false;
};

// Writes bytes as the whole new content of target the safe way (optionally keeping a
// backup); throws IoError.
void replaceFile(const std::string& targetPath, std::string_view bytes, const std::string& backupPath = {});

// Flushes a directory's entries (names made, renamed or removed) to the disk; throws
// IoError. An empty name means the current directory.
void syncDirectory(const std::string& directory);

}  // namespace snibox
