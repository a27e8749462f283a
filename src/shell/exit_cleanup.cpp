#include "shell/exit_cleanup.h"

#include "platform/file_helpers.h"
#include "platform/file_removal.h"

namespace snibox::shell {

void removeScratchFiles(const Settings& settings, const std::string& currentDirectory) {
    // The compiler's scratch files ("~", "~.pas" and its products) live in a directory of
    // each run's own, removed with the run; files of those names here are the user's.
    const std::string swagDir = settings.SwagDir.empty() ? currentDirectory : settings.SwagDir;
    // The old settings file kept after a faulty read is no archive's backup: it stays.
    if (settings.has(kDeleteBackups)) removeMatchingFiles(swagDir, "*.bak", std::string(kIniBackupName));
    removeMatchingFiles(swagDir, "*.___");
}

}  // namespace snibox::shell
