/*
 * Builds the modal dialogs of the archive operations and returns each with raw pointers to the
 * controls its caller reads after the dialog has run. The struct's unique_ptr holds the dialog, so
 * the pointers may be used only while that struct lives; returning it moves the owner but leaves
 * the dialog where it is on the heap. A control is created before its label, because the label
 * takes a pointer to it. The starting focus is set last, once the controls are in place.
 */
#include "archive/ui/archive_dialogs.h"

#include "archive/archive_operations.h"
#include "platform/codepage437.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/radio_buttons.h"

namespace snibox {

namespace {

// The subject line with its label, where both subject dialogs have it.
ui::InputLine* addSubjectLine(ui::Dialog& dialog, std::uint16_t helpCtx) {
    auto* line = dialog.add<ui::InputLine>(ui::Rect(2, 5, 69, 6), static_cast<int>(kArchiveSubjectCapacity));
    line->setHelpCtx(helpCtx);
    dialog.add<ui::Label>(ui::Rect(2, 4, 13, 5), dosText("~T~hema:"), line);
    return line;
}

// OK is the default button. The commands given here are what execView's result is compared with:
// cmOK for going on, cmCancel for giving up.
void addButtons(ui::Dialog& dialog, const ui::Rect& ok, const ui::Rect& cancel) {
    dialog.add<ui::Button>(ok, "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    dialog.add<ui::Button>(cancel, "~A~bbrechen"_cp437, ui::cmCancel);
}

}  // namespace

NewArchiveDialog makeNewArchiveDialog() {
    NewArchiveDialog d;
    d.dialog = std::make_unique<ui::Dialog>(ui::Rect(5, 5, 76, 15), dosText("Angaben zum neuen Archiv"));
    // The limit of 8 characters is that of a DOS file name without extension; the text is checked
    // by isValidArchiveName only after the dialog has closed.
    d.name = d.dialog->add<ui::InputLine>(ui::Rect(15, 2, 25, 3), 8);
    d.name->setHelpCtx(hcNewArchiveName);
    d.dialog->add<ui::Label>(ui::Rect(2, 2, 13, 3), dosText("~D~ateiname:"), d.name);
    d.subject = addSubjectLine(*d.dialog, hcNewArchiveSubject);
    d.subject->setText(dosText("Eigenkomposition: "));
    addButtons(*d.dialog, ui::Rect(32, 7, 43, 9), ui::Rect(49, 7, 64, 9));
    d.name->select();
    return d;
}

SubjectDialog makeSubjectDialog(const std::string& archivePath, Cp437View subject) {
    SubjectDialog d;
    // The title is code page 437 text, so the UTF-8 path is converted before the pieces are
    // joined.
    d.dialog = std::make_unique<ui::Dialog>(
        ui::Rect(5, 5, 76, 15),
        dosText("Archivbeschreibung der Datei ") + toCp437(archivePath, LineEnds::Glyphs) + dosText(" ändern"));
    d.subject = addSubjectLine(*d.dialog, hcArchiveSubject);
    d.subject->setText(subject);
    addButtons(*d.dialog, ui::Rect(32, 7, 43, 9), ui::Rect(49, 7, 64, 9));
    d.subject->select();
    return d;
}

FlagResetDialog makeFlagResetDialog() {
    FlagResetDialog d;
    d.dialog = std::make_unique<ui::Dialog>(ui::Rect(21, 3, 60, 20), dosText("speicherbare Flags löschen"));
    d.scope = d.dialog->add<ui::RadioButtons>(
        ui::Rect(3, 3, 36, 5), std::vector<Cp437Text>{dosText("~N~ur aktuellen Eintrag"), dosText("~G~esamte Datei")});
    d.scope->setHelpCtx(hcResetFlagScope);
    // The whole file is preselected. Value and focused item are set together, so that the cursor
    // starts on the chosen item and not on item 0.
    d.scope->setValue(1);
    d.scope->setFocusedItem(1);
    d.dialog->add<ui::Label>(ui::Rect(3, 2, 25, 3), dosText("Betroffene ~E~inträge"), d.scope);
    // The command passes the boxes' value on as a bit mask, so the order of these texts decides
    // which flag a bit stands for. Reordering them would reset other flags than the ones named.
    d.boxes = d.dialog->add<ui::CheckBoxes>(ui::Rect(3, 8, 36, 12),
                                            std::vector<Cp437Text>{Cp437Text(1, '\x10') + dosText(" (~M~arkiert) "),
                                                                   dosText("~x~ (Extrahiert)"),
                                                                   dosText("~C~ (erfolgreich compiliert)"),
                                                                   dosText("~?~ (erfolglos compiliert)")});
    d.boxes->setHelpCtx(hcResetFlagBoxes);
    d.boxes->setValue(frAllBoxes);
    d.dialog->add<ui::Label>(ui::Rect(3, 7, 25, 8), dosText("Betroffene ~F~lags"), d.boxes);
    addButtons(*d.dialog, ui::Rect(8, 14, 18, 16), ui::Rect(20, 14, 35, 16));
    d.scope->select();
    return d;
}

}  // namespace snibox
