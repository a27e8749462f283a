/*
 * Words and shows the boxes around replacing a file: mayReplaceLinked belongs before the write and
 * its answer decides whether to go on, reportReplaceWarnings belongs after it. Both stay silent
 * while the program is being ended from outside.
 */
#include "program/replace_reports.h"

#include "program/program_context.h"
#include "ui/message_box.h"

namespace snibox {

namespace {
// Without a slash rfind gives npos, and npos + 1 wraps to 0, so "A.SWG" stays whole; "/x/A.SWG"
// gives "A.SWG".
std::string leafName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
}  // namespace

std::string otherNamesQuestion(const std::string& path) {
    return leafName(path) +
           " hat weitere Namen (harte Links); die anderen Namen behalten den alten Inhalt. "
           "Trotzdem speichern?";
}

std::string replaceWarningText(const ReplaceWarning& warning) {
    const std::string name = leafName(warning.reason.fileName());
    switch (warning.kind) {
        case ReplaceWarning::Kind::OwnerNotKept:
            return "Die Datei " + name + " gehört jetzt Ihnen; der bisherige Eigentümer konnte nicht erhalten bleiben.";
        case ReplaceWarning::Kind::BackupNotKept:
            return "Die Sicherung " + name + " konnte nicht angelegt werden (" + warning.reason.systemText() +
                   "); die Datei wurde trotzdem geschrieben.";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

bool mayReplaceLinked(ProgramContext& context, const std::string& path) {
    // When terminating, the answer is yes without looking at the links, so the write goes ahead.
    if (context.terminating() || !hasOtherHardLinks(path)) return true;
    // Any answer other than cmYes counts as a refusal.
    return context.showMessage(otherNamesQuestion(path),
                               ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton | ui::mfDefaultNo) == ui::cmYes;
}

void reportReplaceWarnings(ProgramContext& context, const std::vector<ReplaceWarning>& warnings) {
    if (context.terminating()) return;
    for (const ReplaceWarning& warning : warnings)
        context.showMessage(replaceWarningText(warning), ui::mfWarning | ui::mfOKButton);
}

}  // namespace snibox
