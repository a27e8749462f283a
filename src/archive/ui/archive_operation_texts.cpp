/*
 * Maps the outcomes of deleting, copying and creating archives to a text and message-box flags. An
 * empty text means that no box is needed, either because the operation succeeded or because its
 * own messages give the reason.
 */
#include "archive/ui/archive_operation_texts.h"

#include "platform/codepage437.h"
#include "ui/message_box.h"

namespace snibox {

namespace {
// Boxes with these flags carry no seconds, so they do not close by themselves as the delete notice
// does.
constexpr std::uint16_t kError = ui::mfError | ui::mfOKButton;
// Seconds in the flags' top bits make a box close by itself.
constexpr std::uint16_t kTwoSeconds = 2 << 12;

}  // namespace

OperationText deleteToggleText(DeleteToggle toggle) {
    constexpr std::uint16_t flags = ui::mfInformation | ui::mfOKButton | kTwoSeconds;
    // The switch has no default, which lets a compiler warn when a new enumerator is not handled;
    // the return after it covers values outside the enumeration.
    switch (toggle) {
        case DeleteToggle::Deleted: return {"\nEintrag wurde gelöscht.", flags};
        case DeleteToggle::Undeleted: return {"\nLöschmarke wurde entfernt.", flags};
        case DeleteToggle::Refused: return {};
    }
    return {};
}

OperationText copyRefusalText(CopyOutcome outcome, const std::string& path) {
    switch (outcome) {
        case CopyOutcome::SameArchive: return {"Quelle und Ziel können nicht identisch sein!", kError};
        case CopyOutcome::NotAnArchive: return {path + "\nist kein vollständiges SWAG-Archiv.", kError};
        case CopyOutcome::Refused:  // the messages of the copy say why
        case CopyOutcome::Failed:
        case CopyOutcome::Copied: return {};
    }
    return {};
}

OperationText newArchiveRefusalText(NewArchiveOutcome outcome) {
    switch (outcome) {
        case NewArchiveOutcome::InvalidName: return {"\nUngültiger Dateiname :-(", kError};
        case NewArchiveOutcome::Exists: return {"\nDieses SWAG-Archiv existiert bereits!", kError};
        case NewArchiveOutcome::Failed:  // the messages say why
        case NewArchiveOutcome::Created: return {};
    }
    return {};
}

}  // namespace snibox
