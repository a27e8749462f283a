#include "shell/archive_file_commands.h"

#include "archive/open_archive.h"
#include "dialogs/ui/file_dialog.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/archive_reports.h"
#include "shell/recovery.h"
#include "shell/save_reports.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

namespace snibox::shell {

bool openArchiveFile(ShellContext& context, const std::string& path, std::uint16_t place) {
    ArchiveState& a = context.archive();
    // A changed archive that cannot be saved stays open with all its changes; the box says
    // why, and nothing else is opened.
    if (!mayOverwriteArchive(context)) return false;
    if (a.archiveOpen && !reportSave(context, closeArchive(a))) return false;
    // A file that cannot be opened is not remembered in the place of the last archive.
    const std::string previous = a.archivePath;
    a.setArchivePath(path);
    const ArchiveOutcome opened = openArchive(a, place);
    showOpeningMessages(context, opened.messages);
    if (opened.failed) {
        a.setArchivePath(previous);
        context.disposeArchiveWindows();
        return false;
    }
    context.setViewerTitle(a.archiveSubject);
    context.showEntryHeader();
    context.showEntryText();
    offerRecovery(context);
    return true;
}

void loadDialog(ProgramContext& context) {
    const std::string wildcard = addBackslash(context.settings().SwagDir) + "*.swg";
    dialogs::FileDialog dialog(wildcard, dosText("Laden einer SWAG-Datei"), false, &context.history());
    dialog.setHelpCtx(0x0900);
    const ui::CommandId result = context.app().desktop()->execView(dialog);
    if (result == ui::cmCancel) return;
    const std::string chosen = dialog.getFileName();
    if (chosen.empty()) return;
    context.openArchiveFile(chosen, 0);
}

void saveOrDiscard(ProgramContext& context, bool discard) {
    ArchiveState& a = context.archive();
    const std::string question = discard ? "Wollen Sie sämtliche Änderungen in %s verwerfen?"
                                         : "Wollen Sie die Änderungen in %s jetzt speichern?";
    std::string text = question;
    text.replace(text.find("%s"), 2, a.archivePath);
    // Giving every change up waits for a deliberate "Ja".
    const std::uint16_t flags = ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton | (discard ? ui::mfDefaultNo : 0);
    if (context.showMessage(text, flags) != ui::cmYes) return;
    const int selected = context.selectedPlace();
    const std::uint16_t place = selected > 0 ? static_cast<std::uint16_t>(selected) : 0;
    if (discard) a.forgetChanges();
    if (context.openArchiveFile(a.archivePath, place)) context.redrawEntryList();
}

}  // namespace snibox::shell
