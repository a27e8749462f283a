/*
 * Lets the user edit the program's shared header record in a modal dialog. The dialog works on
 * copies: its lines are filled from the record when it is built, and the record is replaced only
 * after it closes without a cancel. Texts are cut to the record's capacities on the way in, and
 * the keys are brought into key-list form on the way out.
 */
#include "authoring/ui/header_dialog.h"

#include <algorithm>

#include "authoring/search_keys.h"
#include "platform/codepage437.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/label.h"

namespace snibox {

namespace {

constexpr ui::Rect kBounds{4, 12, 90, 24};
constexpr std::uint16_t hcSubjectLine = 0x0920;
constexpr std::uint16_t hcAuthorLine = 0x0921;
constexpr std::uint16_t hcKeysLine = 0x0922;

// The layout needs 94 columns; a smaller desktop gets it moved up and left as far as
// needed, and narrowed (the keys line scrolls) when even that is not enough.
ui::Rect fitted(const ui::Rect& desktop) {
    // The full width is 86. A desktop of 88 columns keeps it and moves x from 4 to 2; one of 80
    // columns gives width 80 at x 0.
    const int width = std::min(kBounds.b.x - kBounds.a.x, desktop.b.x - desktop.a.x);
    const int height = kBounds.b.y - kBounds.a.y;
    const int x = std::max(0, std::min(kBounds.a.x, desktop.b.x - desktop.a.x - width));
    // The height stays 12 on any desktop; 23 rows move y from 12 to 11, and the outer max keeps y
    // from going negative.
    const int y = std::max(0, std::min(kBounds.a.y, desktop.b.y - desktop.a.y - height));
    return ui::Rect(x, y, x + width, y + height);
}

}  // namespace

HeaderDialog::HeaderDialog(const ui::Rect& desktop, std::string_view titleUtf8, const HeaderRecord& record)
    : ui::Dialog(fitted(desktop), dosText(titleUtf8)) {
    // Two columns stay free on the right: the full width of 86 gives 84, a width of 80 gives 78.
    const int keysRight = std::min(84, width() - 2);
    // The labels reach to column 11: a label draws one blank before its text, and
    // "Suchkeys" needs all eight places after it.
    auto line = [this](ui::Rect r,
                       std::size_t capacity,
                       std::uint16_t helpCtx,
                       ui::Rect labelBounds,
                       std::string_view label,
                       const Cp437Text& text) {
        auto* input = add<ui::InputLine>(r, static_cast<int>(capacity));
        input->setHelpCtx(helpCtx);
        input->setText(text.view().substr(0, capacity));
        add<ui::Label>(labelBounds, dosText(label), input);
        return input;
    };
    subject_ = line({12, 2, 54, 3}, kRecordSubjectCapacity, hcSubjectLine, {2, 2, 11, 3}, "~B~etreff", record.subject);
    author_ = line({12, 4, 49, 5}, kRecordAuthorCapacity, hcAuthorLine, {2, 4, 11, 5}, "A~u~tor", record.author);
    keys_ = line({12, 6, keysRight, 7}, kRecordKeysCapacity, hcKeysLine, {2, 6, 11, 7}, "~S~uchkeys", record.keys);
    add<ui::Button>(ui::Rect(9, 9, 23, 11), dosText("O~K~"), ui::cmOK, ui::bfDefault);
    add<ui::Button>(ui::Rect(29, 9, 44, 11), dosText("~A~bbrechen"), ui::cmCancel);
    subject_->select();
}

HeaderRecord HeaderDialog::entered() const {
    HeaderRecord record;
    record.subject = subject_->text();
    record.author = author_->text();
    // Free typing is allowed in the keys line: "Maus, grafik" becomes "MAUS,GRAFIK", and words
    // under four letters drop out.
    record.keys = makeSearchKeys(keys_->text()).substr(0, kRecordKeysCapacity);
    return record;
}

bool headerDialog(ProgramContext& context, std::string_view titleUtf8) {
    ui::Desktop& desktop = *context.app().desktop();
    HeaderDialog dialog(ui::Rect(0, 0, desktop.width(), desktop.height()), titleUtf8, context.state().header);
    // Only cmCancel discards the input; any other closing command takes it over.
    if (desktop.execView(dialog) == ui::cmCancel) return false;
    context.state().header = dialog.entered();
    return true;
}

}  // namespace snibox
