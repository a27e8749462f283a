#pragma once
// Replacing a file without ever destroying the only copy. The new content is written to
// a temporary file beside the target (made exclusively, a stale one removed first), flushed
// to the disk and closed; only then does one rename give it the target's name, and the
// directory is flushed too. Every writer of the program goes through here.
//
//   SafeReplace out(path);        // writes path + ".$$$"
//   out.write(bytes);             // or out.file().write(...)
//   out.commit(backupPath);       // the old file stays as backupPath
//
// What the user had stays as it was: a target the user may not write is refused as
// opening it for writing would be; the new file gets the old one's owner, group and
// mode; a symbolic link as target stays a link, and the file it names is the one
// replaced (temporary file and backup beside that file). Names that would be too long
// for their directory are shortened (file_helpers.h, fitNameToDirectory).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binary_file.h"
#include "platform/io_error.h"

namespace snibox {

// Something of the old file that the new one could not keep, although the new content
// is in place.
struct ReplaceWarning {
    enum class Kind {
        OwnerNotKept,   // the new file belongs to the user who wrote it (or its group differs)
        BackupNotKept,  // commit(..., BackupRule::IfPossible) could not make the backup
    };
    Kind kind;
    IoError reason;  // which file, and why
};

// Whether a backup that cannot be made stops the commit.
enum class BackupRule {
    Required,    // no backup, no replacement: the target stays untouched
    IfPossible,  // the replacement goes on; warnings() says what was missed
};

// A file being written beside its target; commit() puts it in place in one rename.
class SafeReplace {
public:
    // Creates target + ".$$$" exclusively (a stale one is removed first); throws IoError,
    // also when the target exists and the user may not write it, or is a directory.
    explicit SafeReplace(std::string targetPath);
    // The temporary file under a name of the caller's; a name beside a target that is a
    // link, derived from the link's name, is taken beside the real file, derived from its
    // name.
    SafeReplace(std::string targetPath, const std::string& temporaryPath);
    // Removes the temporary file unless committed.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    // The name as the caller gave it.
    const std::string& targetPath() const { return target_; }
    // The file that gets the new content: the target with its symbolic links followed.
    const std::string& realTargetPath() const { return real_; }
    const std::string& temporaryPath() const { return temporary_; }
    BinaryFile& file() { return file_; }
    void write(std::string_view bytes) { file_.write(bytes.data(), bytes.size()); }

    // Flushes and closes the new file; keeps the old target as backupPath when one is
    // named and the target exists (a second name of the same file; where links are not
    // possible, a flushed copy); renames the new file over the target; flushes the
    // directory. Throws IoError. A failure before the rename leaves the target untouched
    // and removes the temporary file; when only the directory flush fails, the new
    // content is in place (committed() is true) and the error says so. A backup named
    // beside a link is made beside the real file, as the temporary file is.
    void commit(const std::string& backupPath = {}, BackupRule rule = BackupRule::Required);
    // For a target that must not exist yet: the new file takes the name only while no
    // file has it, in one step; throws IoError with EEXIST otherwise (a link of that name
    // counts as a file).
    void commitNew();
    // Has the new content taken the target's name?
    bool committed() const { return committed_; }
    // Where commit() kept the old file; empty when it kept none.
    const std::string& backupPath() const { return backup_; }

    // What the new file could not keep of the old one (filled by the constructor and by
    // commit); the shell and swg tell the user.
    const std::vector<ReplaceWarning>& warnings() const { return warnings_; }
    // False when the new file could not get the old one's owner and group.
    bool ownerKept() const;

private:
    void makeTemporary();
    std::string besideRealFile(const std::string& name) const;
    void finishWriting();
    void keepBackup(const std::string& backupPath);
    void takeNameIfFree();
    // Flushes and closes the file, gives it its name by giveName, flushes the directory;
    // on failure the temporary file goes.
    void putInPlace(const std::function<void()>& giveName);
    void discardTemporary();

    std::string target_;
    std::string real_;
    std::string temporary_;
    std::string backup_;
    BinaryFile file_;
    std::vector<ReplaceWarning> warnings_;
    bool committed_ = false;
    bool temporaryExists_ = false;
};

// Writes bytes as the whole new content of target the safe way (optionally keeping a
// backup); throws IoError.
void replaceFile(const std::string& targetPath, std::string_view bytes, const std::string& backupPath = {});

// True when the file a path names (links followed) has names elsewhere too. Replacing it
// gives only this name the new content: the other names keep the old file. Callers ask
// before they write and let the user decide.
bool hasOtherHardLinks(const std::string& path);

// Flushes a directory's entries (names made, renamed or removed) to the disk; throws
// IoError. An empty name means the current directory.
void syncDirectory(const std::string& directory);

}  // namespace snibox
