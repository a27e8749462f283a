#pragma once
// Putting a file that swg wrote beside its target in place. When only the flush of the
// directory fails after the rename, the new file is there: swg says so on standard error
// and goes on as done, since a script that ran the command again would do it twice.
#include <string>
#include <vector>

#include "platform/safe_replace.h"

namespace snibox::cli {

// commit(backupPath), the directory flush excepted; throws IoError while nothing is in place.
void putInPlace(SafeReplace& file, const std::string& backupPath = {});
// commitNew(), the directory flush excepted; throws IoError (EEXIST when the name is taken).
void putInPlaceAsNew(SafeReplace& file);
// The backup an overwritten file leaves, named as saving an archive names it: NAME.bak.
std::string backupPathFor(const std::string& path);
// A line on standard error for each thing the new file could not keep of the old one
// (putInPlace and putInPlaceAsNew say them themselves).
void reportReplaceWarnings(const std::vector<ReplaceWarning>& warnings);
// Without --force a file with other hard links is not replaced: only its own name would
// get the new content. Returns the refusal (kExitError, said on standard error) or 0.
int refuseLinkedUnlessForced(const std::string& path, bool force);
// The warning for a file in place whose directory could not be flushed.
void reportDirectoryNotFlushed(const std::string& path, const std::string& reason);

}  // namespace snibox::cli
