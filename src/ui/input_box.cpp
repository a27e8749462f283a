/*
 * Builds the dialog on the stack, runs it modally and copies the answer out. The overload without
 * bounds works out a centred rectangle and passes it to the other, which lays out the views to fit
 * whatever size it gets.
 */
#include "ui/input_box.h"

#include <algorithm>

#include "platform/codepage437.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/hot_key.h"
#include "ui/input_line.h"
#include "ui/label.h"

namespace snibox::ui {

CommandId inputBox(Application& app, Cp437View title, Cp437View label, Cp437Text& value, int capacity) {
    // A label of 4 and a capacity of 20 give 34 columns; long ones stop at 76 and the text scrolls
    // in its line.
    const int w = std::clamp(cstrLen(label) + capacity + 10, 34, 76);
    const Rect desk = app.desktop()->getExtent();
    const int x = std::max(0, (desk.width() - w) / 2);
    const int y = std::max(0, (desk.height() - 8) / 2);
    return inputBox(app, Rect(x, y, x + w, y + 8), title, label, value, capacity);
}

CommandId inputBox(Application& app, const Rect& bounds, Cp437View title, Cp437View label, Cp437Text& value,
                   int capacity) {
    Dialog dialog(bounds, title);
    const int W = dialog.width(), H = dialog.height();
    const int labelW = cstrLen(label) + 2;
    // The line beside the label when both fit, else below it.
    Rect lineRect;
    Rect labelRect;
    // The line needs its capacity plus 2 columns for the scroll arrows. Label 10 and capacity 80
    // need 98 columns, more than 76, so the line goes below.
    if (labelW + capacity + 2 + 4 <= W) {
        labelRect = Rect(2, 2, 2 + labelW, 3);
        lineRect = Rect(2 + labelW, 2, std::min(W - 3, 2 + labelW + capacity + 2), 3);
    } else {
        labelRect = Rect(2, 2, W - 2, 3);
        lineRect = Rect(3, 3, std::min(W - 3, 3 + capacity + 2), 4);
    }
    auto* line = dialog.add<InputLine>(lineRect, capacity);
    dialog.add<Label>(labelRect, label, line);
    const int by = H - 3;
    // The buttons take 10 + 2 + 14 = 26 columns, centred as a block.
    const int bx = std::max(2, (W - 26) / 2);
    dialog.add<Button>(Rect(bx, by, bx + 10, by + 2), "O~K~"_cp437, cmOK, bfDefault);
    dialog.add<Button>(Rect(bx + 12, by, bx + 26, by + 2), snibox::dosText("~A~bbrechen"), cmCancel);
    line->setText(value);
    // Selected after the buttons are added, so that typing starts in the line.
    line->select();
    const CommandId result = app.execView(dialog);
    if (result == cmOK) value = line->text();
    return result;
}

}  // namespace snibox::ui
