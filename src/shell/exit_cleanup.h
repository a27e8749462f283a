#pragma once
// What the program leaves behind and removes at its end.
#include <string>

#include "settings/settings.h"

namespace snibox::shell {

// The backups in the archive directory when the settings say so, and the "*.___" files
// there always (the archive directory is the current one when none is set).
void removeScratchFiles(const Settings& settings, const std::string& currentDirectory);

}  // namespace snibox::shell
