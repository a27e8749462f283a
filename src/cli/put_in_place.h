#pragma once
// Putting a file that swg wrote beside its target in place. When only the flush of the
// directory fails after the rename, the new file is there: swg says so on standard error
// and goes on as done, since a script that ran the command again would do it twice.
#include <string>

#include "platform/safe_replace.h"

namespace snibox::cli {

// commit(backupPath), the directory flush excepted; throws IoError while nothing is in place.
void putInPlace(SafeReplace& file, const std::string& backupPath = {});
// commitNew(), the directory flush excepted; throws IoError (EEXIST when the name is taken).
void putInPlaceAsNew(SafeReplace& file);
// The backup an overwritten file leaves, named as saving an archive names it: NAME.bak.
std::string backupPathFor(const std::string& path);
// The warning for a file in place whose directory could not be flushed.
void reportDirectoryNotFlushed(const std::string& path, const std::string& reason);

}  // namespace snibox::cli
