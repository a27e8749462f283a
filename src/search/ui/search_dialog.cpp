/*
 * Builds the search dialog and turns its controls into a SearchRequest. After each event the
 * values of the check boxes and radio buttons are compared with those last seen, and a change in
 * one group sets which items of the other can be chosen.
 */
#include "search/ui/search_dialog.h"

#include "platform/codepage437.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/input_line.h"
#include "ui/label.h"

namespace snibox {

namespace {

constexpr std::uint32_t kAllFilesBit = 0x2;
constexpr std::uint32_t kNarrowingBit = 0x2;  // bit 1 of the radio value: only "~E~inengend"

}  // namespace

SearchDialog::SearchDialog() : ui::Dialog(ui::Rect(15, 5, 65, 19), dosText("Archiveinträge suchen")) {
    text_ = add<ui::InputLine>(ui::Rect(16, 2, 43, 3), static_cast<int>(kSearchTextCapacity));
    text_->setHelpCtx(0x1010);
    add<ui::Label>(ui::Rect(2, 2, 12, 3), "Such~t~ext"_cp437, text_);
    // The order of the strings fixes the bits read in request(): keys only is 0x1, all files is
    // 0x2.
    options_ = add<ui::CheckBoxes>(
        ui::Rect(16, 4, 46, 6),
        std::vector<Cp437Text>{"N~u~r im Suchkey suchen"_cp437, "Alle ~D~ateien durchsuchen"_cp437});
    options_->setHelpCtx(0x1020);
    add<ui::Label>(ui::Rect(2, 4, 16, 5), "~B~edingungen"_cp437, options_);
    conditions_ = add<ui::RadioButtons>(
        ui::Rect(16, 7, 32, 10), std::vector<Cp437Text>{"~N~eu"_cp437, "Er~w~eiternd"_cp437, "~E~inengend"_cp437});
    conditions_->setHelpCtx(0x1030);
    add<ui::Label>(ui::Rect(2, 7, 16, 8), "~S~uchwunsch"_cp437, conditions_);
    add<ui::Button>(ui::Rect(10, 11, 24, 13), "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    add<ui::Button>(ui::Rect(29, 11, 44, 13), "~A~bbrechen"_cp437, ui::cmCancel);
    text_->select();
}

void SearchDialog::handleEvent(ui::Event& event) {
    // The base class goes first so that followData() sees the values this event has produced.
    ui::Dialog::handleEvent(event);
    followData();
}

void SearchDialog::followData() {
    if (!options_ || !conditions_) return;
    const std::uint32_t options = options_->value();
    const std::uint32_t condition = conditions_->value();
    // The masks have one bit per item: 0x3 leaves the first two conditions open and shuts out the
    // third, 0x7 opens all three.
    if ((options & kAllFilesBit) != (seenOptions_ & kAllFilesBit))
        conditions_->setEnableMask((options & kAllFilesBit) ? 0x3 : 0x7);
    if ((condition & kNarrowingBit) != (seenCondition_ & kNarrowingBit))
        options_->setEnableMask((condition & kNarrowingBit) ? 0x1 : 0x3);
    seenOptions_ = options;
    seenCondition_ = condition;
}

SearchRequest SearchDialog::request() const {
    SearchRequest r;
    r.searchText = foldSearchText(text_->text().view().substr(0, kSearchTextCapacity));
    r.keysOnly = (options_->value() & 0x1) != 0;
    r.allFiles = (options_->value() & kAllFilesBit) != 0;
    // The radio strings stand in the order of SearchCondition, so the value is cast directly; the
    // cap at 2 keeps it within the enumerators.
    r.condition = static_cast<SearchCondition>(std::min<std::uint32_t>(conditions_->value(), 2));
    return r;
}

}  // namespace snibox
