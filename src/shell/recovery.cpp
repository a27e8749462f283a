/*
 * Walks the journals found for the open archive and settles them one by one: set aside, replayed
 * into the archive state, or left in place for a later opening. At most one is replayed in a call,
 * and the viewer and the entry list are then refreshed from the changed state. An unanswered
 * question ends the walk at once.
 */
#include "shell/recovery.h"

#include "archive/journal_replay.h"
#include "platform/codepage437.h"
#include "platform/local_time_text.h"
#include "program/archive_reports.h"
#include "program/program_context.h"
#include "ui/message_box.h"

namespace snibox::shell {

namespace {

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The journal is set aside first, since the box names its new place; if that gave no path, the box
// names the old one. An empty why means the user declined, and no box follows.
void keepAside(ProgramContext& context, const FoundJournal& journal, const std::string& why) {
    const std::string aside = keepJournalAside(journal);
    if (why.empty()) return;
    std::string text = why;
    text.append(" Sie bleiben in " + nameOf(aside.empty() ? journal.path : aside) + ".");
    context.showMessage(text, ui::mfWarning | ui::mfOKButton);
}

}  // namespace

void offerRecovery(ProgramContext& context) {
    ArchiveState& a = context.archive();
    bool replayed = false;
    for (const FoundJournal& journal : journalsForOpenArchive(a)) {
        const std::string date = localDateTimeText(journal.writtenAt);
        // Tested before replayed, so an outdated journal is set aside even when another one has
        // already been taken up.
        if (journal.archiveChanged) {
            keepAside(context,
                      journal,
                      nameOf(a.archivePath) + " wurde nach den ungesicherten Änderungen vom " + date + " geändert.");
            continue;
        }
        // One journal can be taken up; further ones (two runs killed on one archive)
        // are offered again at the next opening.
        if (replayed) continue;
        const ui::CommandId answer = context.showMessage("Ungesicherte Änderungen vom " + date + " wiederherstellen?",
                                                         ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton);
        if (answer == ui::cmNo) {
            keepAside(context, journal, "");
            continue;
        }
        // No answer (the program ends from outside): the journal stays for the next start.
        if (answer != ui::cmYes) return;
        const ReplayResult result = replayJournal(a, journal);
        showArchiveMessages(context, result.messages);
        reportJournalFailure(context);
        // A failed replay leaves replayed false, so the next journal can still be offered.
        if (!result.replayed) {
            keepAside(context, journal, "Die Änderungen vom " + date + " fehlen: " + result.failure + ".");
            continue;
        }
        replayed = true;
        // The subject is read again after the replay, so the title shows the archive state as it
        // now stands.
        context.setViewerTitle(a.archiveSubject);
        context.showEntryHeader();
        context.showEntryText();
        context.redrawEntryList();
        if (result.torn)
            context.showMessage(
                "Die letzte Änderung vor dem Abbruch war unvollständig und fehlt;\n"
                "alle Änderungen davor sind wiederhergestellt.",
                ui::mfInformation | ui::mfOKButton);
    }
}

}  // namespace snibox::shell
