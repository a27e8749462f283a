#include "shell/program_end.h"

#include <cstdlib>

#include "archive/open_archive.h"
#include "editor/ui/file_source_editor.h"
#include "platform/file_helpers.h"
#include "platform/rescue_file.h"
#include "platform/safe_replace.h"
#include "shell/save_reports.h"
#include "ui/message_box.h"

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

// For the whole new archive when it cannot go under its own name: beside the archive
// first, then where other rescued files go.
std::vector<std::string> recoveryDirectories(ProgramContext& context) {
    std::vector<std::string> directories{splitPath(context.archive().archivePath).directory};
    if (directories.front().empty()) directories.front().push_back('.');
    for (std::string& d : rescueDirectories(context.state().places)) directories.push_back(std::move(d));
    return directories;
}

// "Retten" after a failed save at the end: the whole new archive under a rescue name,
// the archive itself left as it is. False when no directory took it: back to the
// program with everything kept.
bool rescueBeforeEnd(ProgramContext& context) {
    ArchiveState& a = context.archive();
    const RecoveryArchiveResult rescued = saveRecoveryArchive(a, recoveryDirectories(context));
    if (!rescued.messages.empty()) {
        context.showMessage(messageText(rescued.messages.front()).text + "\nAlle Änderungen bleiben erhalten.",
                            ui::mfError | ui::mfOKButton);
        return false;
    }
    const std::string& recovery = rescued.path;
    if (recovery.empty()) {
        context.showMessage("Das Archiv konnte auch nicht gerettet werden.\nAlle Änderungen bleiben erhalten.",
                            ui::mfError | ui::mfOKButton);
        return false;
    }
    context.showMessage("Die Änderungen stehen in\n" + recovery + ".", ui::mfInformation | ui::mfOKButton);
    a.forgetChanges();
    return true;
}

}  // namespace

void rescueEditedText(ProgramContext& context, std::vector<std::string>& notes) {
    const FileSourceEditor& editor = context.viewerEditor();
    const auto before = editor.textBeforeGap();
    const auto after = editor.textAfterGap();
    // The number is digits: the same bytes in both encodings.
    const std::string number = context.archive().display.number.bytes();
    const std::string path = writeRescueFile(
        rescueDirectories(context.state().places), "snibox-Eintrag-" + number, ".txt", [&](SafeReplace& out) {
            out.file().write(before.data(), before.size());
            out.file().write(after.data(), after.size());
        });
    notes.push_back(unstoredTextNote(number, path));
}

bool saveBeforeEnd(ProgramContext& context, std::vector<std::string>& notes, bool& keepWorkingFile) {
    ArchiveState& a = context.archive();
    if (!a.archiveOpen || !a.archiveChanged) return true;
    if (!mayOverwriteArchive(context)) return false;
    const SaveResult result = saveArchive(a);
    if (result) {
        if (!context.terminating()) reportSave(context, result);
        return true;
    }
    if (!context.terminating()) {
        // The name saveRecoveryArchive tries first.
        const PathParts parts = splitPath(a.archivePath);
        const std::string offered = parts.name + "-gerettet" + (parts.extension.empty() ? ".SWG" : parts.extension);
        switch (askAfterFailedSave(context, result, offered)) {
            case AfterFailedSave::back: return false;
            case AfterFailedSave::rescue: return rescueBeforeEnd(context);
            case AfterFailedSave::endUnsaved: break;
        }
        a.forgetChanges();
        return true;
    }
    // Nobody can answer: the complete new archive beside the old one (or elsewhere),
    // else the working file stays.
    const std::string recovery = saveRecoveryArchive(a, recoveryDirectories(context)).path;
    keepWorkingFile = recovery.empty() && a.workingFile.isOpen();
    notes.push_back(unsavedArchiveNote(a.archivePath, result, recovery, keepWorkingFile ? a.workingFile.path() : ""));
    a.forgetChanges();
    return true;
}

}  // namespace snibox::shell
