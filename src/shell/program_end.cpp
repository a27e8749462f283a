/*
 * Brings unsaved work to disk when the program ends. saveBeforeEnd first tries an ordinary save;
 * if that fails, the user decides, or, when the end comes from outside, the archive goes to a
 * recovery file. rescueEditedText does the like for the text in the editor. For an end from
 * outside, a line in notes tells where the work went or that it is lost.
 */
#include "shell/program_end.h"

#include <cstdlib>

#include "archive/open_archive.h"
#include "editor/ui/file_source_editor.h"
#include "platform/file_helpers.h"
#include "platform/rescue_file.h"
#include "platform/safe_replace.h"
#include "shell/save_reports.h"

namespace snibox::shell {

namespace {

// Where files go that cannot go where they belong: the working directory, the home
// directory, the temporary directory.
std::vector<std::string> rescueDirectories(const ProgramPlaces& places) {
    std::vector<std::string> directories{places.currentDirectory};
    if (const char* home = std::getenv("HOME"); home && *home) directories.emplace_back(home);
    directories.emplace_back("/tmp");
    return directories;
}

}  // namespace

void rescueEditedText(ProgramContext& context, std::vector<std::string>& notes) {
    const FileSourceEditor& editor = context.viewerEditor();
    // The text lies in two parts around the editor's gap; written one after the other they give
    // the whole text without it.
    const auto before = editor.textBeforeGap();
    const auto after = editor.textAfterGap();
    const std::string number = context.archive().display.number;
    const std::string path =
        writeRescueFile(rescueDirectories(context.state().places), "snibox-Eintrag-" + number, ".txt", [&](SafeReplace& out) {
            out.file().write(before.data(), before.size());
            out.file().write(after.data(), after.size());
        });
    notes.push_back(unstoredTextNote(number, path));
}

bool saveBeforeEnd(ProgramContext& context, std::vector<std::string>& notes, bool& keepWorkingFile) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen || !a.archiveChanged) return true;
    const SaveResult result = saveArchive(a);
    if (result) {
        if (!context.terminating()) reportSave(context, result);
        return true;
    }
    if (!context.terminating()) {
        if (askBackAfterFailedSave(context, result)) return false;
        // With the flag cleared, a second call returns true at once and neither saves nor asks
        // again.
        a.archiveChanged = false;  // "Nein": ends without saving
        return true;
    }
    // Nobody can answer: the complete new archive beside the old one (or elsewhere),
    // else the working file stays.
    std::vector<std::string> directories{splitPath(a.archivePath).directory};
    for (std::string& d : rescueDirectories(context.state().places)) directories.push_back(std::move(d));
    // The archive's own directory comes first in the list. If the path has none, the entry is
    // empty and becomes ".".
    if (directories.front().empty()) directories.front().push_back('.');
    const std::string recovery = saveRecoveryArchive(a, directories);
    // The working file is needed only when no recovery archive was written and the file is open.
    // Otherwise the note gets an empty path for it and names the recovery archive or reports the
    // loss.
    keepWorkingFile = recovery.empty() && a.workingFile.isOpen();
    notes.push_back(unsavedArchiveNote(a.archivePath, result, recovery, keepWorkingFile ? a.workingFile.path() : ""));
    a.archiveChanged = false;
    return true;
}

}  // namespace snibox::shell
