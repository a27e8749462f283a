#pragma once
// The dialogs of the archive operations: the new archive's name and subject, the archive
// subject, and the choice of storable flags to reset. Each is built at its bounds on the
// desktop, with the controls it is read through.
#include <memory>
#include <string>

#include "ui/dialog.h"

namespace snibox::ui {
class CheckBoxes;
class InputLine;
class RadioButtons;
}  // namespace snibox::ui

namespace snibox {

// Help contexts of the dialogs' controls.
enum : std::uint16_t {
    hcChooseFile = 2304,  // the file dialog choosing the target of a copy
    hcNewArchiveName = 2320,
    hcNewArchiveSubject = 2321,
    hcArchiveSubject = 2325,
    hcResetFlagBoxes = 4640,  // + 2 * box (+ 1 while checked)
    hcResetFlagScope = 4656,  // + the chosen item
};

struct NewArchiveDialog {
    std::unique_ptr<ui::Dialog> dialog;
    ui::InputLine* name = nullptr;     // 8 characters, empty; has the focus
    ui::InputLine* subject = nullptr;  // 65 characters, "Eigenkomposition: "
};
NewArchiveDialog makeNewArchiveDialog();

struct SubjectDialog {
    std::unique_ptr<ui::Dialog> dialog;
    ui::InputLine* subject = nullptr;  // 65 characters, the archive's subject
};
// archivePath as the system names it (UTF-8).
SubjectDialog makeSubjectDialog(const std::string& archivePath, Cp437View subject);

struct FlagResetDialog {
    std::unique_ptr<ui::Dialog> dialog;
    ui::RadioButtons* scope = nullptr;  // 0: the current entry, 1: the whole file
    ui::CheckBoxes* boxes = nullptr;    // marked, extracted, compiled, failed: all on
};
FlagResetDialog makeFlagResetDialog();

}  // namespace snibox
