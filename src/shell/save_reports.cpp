/*
 * Puts the result of a save into words: message boxes while the user is there, a dialog with three
 * ways out when the last save before the end failed, and plain strings for an end that nobody can
 * answer. Nothing here writes a file; the functions read a SaveResult or the archive state and
 * hand a decision or a text back to the caller. The reason for a failed save comes from why() in
 * box, dialog and note alike.
 */
#include "shell/save_reports.h"

#include "platform/codepage437.h"
#include "program/archive_reports.h"
#include "program/replace_reports.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/static_text.h"

namespace snibox::shell {

namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back.
std::string leafName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

constexpr const char* kEverythingKept = "Alle Änderungen bleiben erhalten.";
constexpr const char* kBack = "Ja: zurück, alles bleibt erhalten.";
constexpr const char* kLeave = "Nein: ohne Speichern beenden.";
constexpr ui::Rect kChoiceBounds{0, 0, 66, 11};

// Why a save failed, in a few words: the reason and the file it concerns.
std::string why(const SaveResult& result) {
    // This outcome has a fixed phrase; reason and file are not read for it.
    if (result.outcome == SaveOutcome::ChangedOutside) return "außerhalb von Snibox geändert";
    return result.reason + " (" + leafName(result.file) + ")";
}

}  // namespace

// True means that nothing is left to save, false that the changes are still only in the program.
// The archive's own messages come first, whatever the outcome.
bool reportSave(ProgramContext& context, const SaveResult& result) {
    showArchiveMessages(context, result.messages);
    switch (result.outcome) {
        case SaveOutcome::NothingToSave:
        case SaveOutcome::Saved: break;
        case SaveOutcome::SavedArchiveWasGone:
            context.showMessage(result.file + "\nwar nicht mehr vorhanden und wurde neu geschrieben (ohne .bak).",
                                ui::mfInformation | ui::mfOKButton);
            break;
        case SaveOutcome::ChangedOutside:
            context.showMessage(
                result.file + "\nwurde außerhalb von Snibox geändert und wird nicht überschrieben. " + kEverythingKept,
                ui::mfError | ui::mfOKButton);
            return false;
        case SaveOutcome::Failed:
            context.showMessage(
                "Die Änderungen konnten leider nicht gespeichert werden: " + why(result) + ".\n" + kEverythingKept,
                ui::mfError | ui::mfOKButton);
            return false;
    }
    // Only the successful outcomes get this far, so a failed directory flush warns but the result
    // stays true.
    if (!result.directoryFlushFailure.empty())
        context.showMessage("Fehler bei " + result.file + ":\n" + result.directoryFlushFailure,
                            ui::mfWarning | ui::mfOKButton);
    reportReplaceWarnings(context, result.warnings);
    return true;
}

// With no archive open or nothing changed the answer is true at once; mayReplaceLinked is reached
// only when a save would really write.
bool mayOverwriteArchive(ProgramContext& context) {
    const ArchiveState& a = context.archive();
    return !a.archiveOpen || !a.archiveChanged || mayReplaceLinked(context, a.archivePath);
}

AfterFailedSave askAfterFailedSave(ProgramContext& context, const SaveResult& result, const std::string& rescueName) {
    if (context.terminating()) return AfterFailedSave::back;
    const std::string text = "Speichern nicht möglich: " + why(result) + ".\n" + kBack + "\n" + kLeave +
                             "\nRetten: alles in " + leafName(rescueName) + ", dann beenden.";
    ui::Dialog box(kChoiceBounds, dosText("Bestätigung"));
    box.setOption(ui::ofCentered, true);
    // In the box of 66 by 11 this is (3, 2) to (64, 8): 61 columns and 6 rows, ending where the
    // buttons begin.
    const ui::Rect textBounds(3, 2, box.width() - 2, box.height() - 3);
    Cp437Text lines;
    // The text is broken into lines before the centre mark is added, because each resulting line
    // needs a mark of its own.
    for (const Cp437Text& line : ui::fitMessageLines(dosText(text), textBounds.width(), textBounds.height())) {
        if (!lines.empty()) lines += '\n';
        lines += ui::kCentreMark;
        lines += line;
    }
    box.add<ui::StaticText>(textBounds, lines);
    // Going back keeps everything: it is the default and has the focus.
    auto* back = box.add<ui::Button>(ui::Rect(8, 8, 20, 10), dosText("~J~a"), ui::cmYes, ui::bfDefault);
    box.add<ui::Button>(ui::Rect(27, 8, 39, 10), dosText("~R~etten"), ui::cmOK);
    box.add<ui::Button>(ui::Rect(46, 8, 58, 10), dosText("~N~ein"), ui::cmNo);
    back->select();
    // Leaving without a save takes an explicit "Nein"; any result other than cmOK and cmNo counts
    // as going back.
    switch (context.app().execView(box)) {
        case ui::cmOK: return AfterFailedSave::rescue;
        case ui::cmNo: return AfterFailedSave::endUnsaved;
        default: return AfterFailedSave::back;
    }
}

// The recovery archive takes precedence over the working file, and the changes are called lost
// only when both paths are empty.
std::string unsavedArchiveNote(const std::string& archivePath, const SaveResult& result,
                               const std::string& recoveryPath, const std::string& workingFilePath) {
    std::string note = "Das Archiv " + archivePath + " konnte nicht gespeichert werden (" + why(result) + "); ";
    if (!recoveryPath.empty()) return note + "das vollständige neue Archiv steht in " + recoveryPath + ".";
    if (!workingFilePath.empty())
        return note + "die geänderten Texte stehen in der Arbeitsdatei " + workingFilePath + ".";
    return note + "die Änderungen sind verloren.";
}

std::string unstoredTextNote(const std::string& entryNumber, const std::string& rescuePath) {
    const std::string note = "Der bearbeitete Text von Eintrag " + entryNumber + " konnte nicht gespeichert werden; ";
    return note + (rescuePath.empty() ? "er ist verloren." : "er steht in " + rescuePath + ".");
}

}  // namespace snibox::shell
