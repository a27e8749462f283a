/*
 * Puts the outcome of a save into words, as message boxes while a user is there and as returned
 * note lines for an end without one. The short reason from why is shared by the failure box, the
 * question at the end and the archive note. Nothing here saves or changes the archive; the boolean
 * results tell the caller how to go on.
 */
#include "shell/save_reports.h"

#include "ui/message_box.h"

namespace snibox::shell {

namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name stays: "/tmp/a" and
// "a" both give "a".
std::string leafName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

constexpr const char* kEverythingKept = "Alle Änderungen bleiben erhalten.";
constexpr const char* kBackOrLeave = "Ja: zurück, alles bleibt erhalten. Nein: ohne Speichern beenden.";

// Why a save failed, in a few words: the reason and the file it concerns.
std::string why(const SaveResult& result) {
    // Handled first because this wording uses neither the reason nor the file name.
    if (result.outcome == SaveOutcome::ChangedOutside) return "außerhalb von Snibox geändert";
    return result.reason + " (" + leafName(result.file) + ")";
}

}  // namespace

bool reportSave(ProgramContext& context, const SaveResult& result) {
    // Outcomes that break count as success and go on to the directory check below; those that
    // return false skip it, since nothing new was written in place.
    switch (result.outcome) {
        case SaveOutcome::NothingToSave:
        case SaveOutcome::Saved:
            break;
        case SaveOutcome::SavedArchiveWasGone:
            context.showMessage(result.file + "\nwar nicht mehr vorhanden und wurde neu geschrieben (ohne .bak).",
                                ui::mfInformation | ui::mfOKButton);
            break;
        case SaveOutcome::ChangedOutside:
            context.showMessage(result.file + "\nwurde außerhalb von Snibox geändert und wird nicht überschrieben. " +
                                    kEverythingKept,
                                ui::mfError | ui::mfOKButton);
            return false;
        case SaveOutcome::Failed:
            context.showMessage("Die Änderungen konnten leider nicht gespeichert werden: " + why(result) + ".\n" +
                                    kEverythingKept,
                                ui::mfError | ui::mfOKButton);
            return false;
    }
    // The archive itself is saved at this point, so a failed flush of its directory is only a
    // warning and the result stays true. After SavedArchiveWasGone this makes a second box.
    if (!result.directoryFlushFailure.empty())
        context.showMessage("Fehler bei " + result.file + ":\n" + result.directoryFlushFailure,
                            ui::mfWarning | ui::mfOKButton);
    return true;
}

bool askBackAfterFailedSave(ProgramContext& context, const SaveResult& result) {
    const std::string text = "Speichern nicht möglich: " + why(result) + ".\n" + kBackOrLeave;
    // Compared with cmNo and not with a yes: only an explicit no gives up the changes, and any
    // other answer goes back.
    return context.showMessage(text, ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton) != ui::cmNo;
}

std::string unsavedArchiveNote(const std::string& archivePath, const SaveResult& result,
                               const std::string& recoveryPath, const std::string& workingFilePath) {
    std::string note = "Das Archiv " + archivePath + " konnte nicht gespeichert werden (" + why(result) + "); ";
    // The recovery archive is named before the working file because it is complete. With both
    // paths empty, the last line reports the loss.
    if (!recoveryPath.empty()) return note + "das vollständige neue Archiv steht in " + recoveryPath + ".";
    if (!workingFilePath.empty()) return note + "die geänderten Texte stehen in der Arbeitsdatei " + workingFilePath + ".";
    return note + "die Änderungen sind verloren.";
}

std::string unstoredTextNote(const std::string& entryNumber, const std::string& rescuePath) {
    const std::string note = "Der bearbeitete Text von Eintrag " + entryNumber + " konnte nicht gespeichert werden; ";
    return note + (rescuePath.empty() ? "er ist verloren." : "er steht in " + rescuePath + ".");
}

}  // namespace snibox::shell
