#pragma once
// What the program leaves behind and removes at its end.
#include <string>

#include "settings/settings.h"

namespace snibox::shell {

// The scratch files of extraction and compilation in the current directory, the backups
// in the archive directory when the settings say so, and the "*.___" files there always.
void removeScratchFiles(const Settings& settings, const std::string& currentDirectory);

}  // namespace snibox::shell
