#pragma once
// What the user is told when saving did not simply succeed, and what is left behind when
// the program ends from outside and a change cannot be saved.
#include <string>

#include "archive/open_archive.h"
#include "program/program_context.h"

namespace snibox::shell {

// Shows how a save ended when there is something to say (what came up besides, such as
// the disk nearly full, then a failure with its reason and that everything is kept, an
// archive changed outside, an archive that was gone); true when the save succeeded.
bool reportSave(ProgramContext& context, const SaveResult& result);

// Whether a changed open archive may be written over its file: true unless the file has
// other hard links and the user keeps it ("Nein").
bool mayOverwriteArchive(ProgramContext& context);

// What the user chose after a failed save at the end.
enum class AfterFailedSave {
    back,        // "Ja" (the default, also Esc): back to the program, everything kept
    rescue,      // "Retten": the whole new archive under a rescue name, then the end
    endUnsaved,  // "Nein": the end without saving
};
// Asks it; rescueName is the name the rescue archive is offered under.
AfterFailedSave askAfterFailedSave(ProgramContext& context, const SaveResult& result, const std::string& rescueName);

// The line for standard error when the archive could not be saved at an end from
// outside: why, and where the changes are now (the recovery archive, or the working
// file, or nowhere).
std::string unsavedArchiveNote(const std::string& archivePath, const SaveResult& result,
                               const std::string& recoveryPath, const std::string& workingFilePath);
// The same for an edited text that could not be stored in the archive.
std::string unstoredTextNote(const std::string& entryNumber, const std::string& rescuePath);

}  // namespace snibox::shell
