#include "shell/exit_cleanup.h"

#include "platform/file_helpers.h"
#include "platform/file_removal.h"

namespace snibox::shell {

void removeScratchFiles(const Settings& settings, const std::string& currentDirectory) {
    const std::string here = addBackslash(currentDirectory);
    for (const char* name : {"~", "~.pas", "~.bak", "~.BAK", "~.tpp", "~.tpu", "~.tpw", "~.exe", "~.o", "~.ppu"})
        deleteIfExists(here + name);
    const std::string swagDir = settings.SwagDir.empty() ? currentDirectory : settings.SwagDir;
    // The old settings file kept after a faulty read is no archive's backup: it stays.
    if (settings.has(kDeleteBackups)) removeMatchingFiles(swagDir, "*.bak", std::string(kIniBackupName));
    removeMatchingFiles(swagDir, "*.___");
}

}  // namespace snibox::shell
