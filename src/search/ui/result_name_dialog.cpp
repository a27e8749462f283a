/*
 * Lays out the naming dialog around one input line and works out the name to use from what that
 * line holds. The proposed name is kept as a member because it serves twice: it fills the line at
 * the start and is the fallback in takenName().
 */
#include "search/ui/result_name_dialog.h"

#include "platform/codepage437.h"
#include "search/result_name.h"
#include "search/ui/search_texts.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/static_text.h"

namespace snibox {

ResultNameDialog::ResultNameDialog(std::uint32_t foundCount, Cp437View proposed)
    : ui::Dialog(ui::Rect(12, 9, 68, 18), "Datei mit Suchergebnis benennen"), proposed_(proposed) {
    add<ui::StaticText>(ui::Rect(2, 2, 50, 3), dosText(foundEntriesText(foundCount)));
    name_ = add<ui::InputLine>(ui::Rect(41, 4, 51, 5), static_cast<int>(kResultNameCapacity));
    name_->setHelpCtx(0x1400);
    name_->setText(proposed_);
    // Comes after the input line because the label is tied to it through name_.
    add<ui::Label>(ui::Rect(3, 4, 40, 5), "Name der Datei mit dem Suchergebnis:"_cp437, name_);
    add<ui::Button>(ui::Rect(22, 6, 32, 8), "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    add<ui::Button>(ui::Rect(36, 6, 47, 8), "~A~bbruch"_cp437, ui::cmCancel);
    name_->select();
}

Cp437Text ResultNameDialog::takenName() const {
    return Cp437Text(takenResultName(name_->text().bytes(), proposed_.bytes()));
}

}  // namespace snibox
