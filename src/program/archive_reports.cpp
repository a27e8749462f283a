/*
 * Shows the messages of archive operations one box after another through ProgramContext. Both list
 * functions end in showBox, which takes wording and severity from messageText. reportOutcome adds
 * the success flag for its caller, while reportJournalFailure looks in the archive state instead
 * of an outcome.
 */
#include "program/archive_reports.h"

#include "program/program_context.h"
#include "ui/message_box.h"

namespace snibox {

namespace {

void showBox(ProgramContext& context, const ArchiveMessage& message) {
    const MessageText text = messageText(message);
    const std::uint16_t kind = text.severity == MessageSeverity::Warning ? ui::mfWarning : ui::mfError;
    context.showMessage(text.text, kind | ui::mfOKButton);
}

}  // namespace

void showArchiveMessages(ProgramContext& context, const std::vector<ArchiveMessage>& messages) {
    for (const ArchiveMessage& message : messages) {
        const bool aboutTheEntry =
            message.kind == ArchiveMessageKind::EntryTooLarge || message.kind == ArchiveMessageKind::EntryDamaged;
        // With no archive open there is no current entry to refresh.
        if (aboutTheEntry && context.archive().archiveOpen) {
            context.showEntryHeader();
            context.showEntryText();
        }
        showBox(context, message);
    }
}

void showOpeningMessages(ProgramContext& context, const std::vector<ArchiveMessage>& messages) {
    for (const ArchiveMessage& message : messages) showBox(context, message);
}

bool reportOutcome(ProgramContext& context, const ArchiveOutcome& outcome) {
    // Shown whether or not the operation succeeded, so a successful one's warnings appear too.
    showArchiveMessages(context, outcome.messages);
    return outcome.ok();
}

void reportJournalFailure(ProgramContext& context) {
    if (const auto failure = context.archive().takeJournalFailure()) showBox(context, *failure);
}

}  // namespace snibox
