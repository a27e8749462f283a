/*
 * Blanks the rows of the view and writes the text, cut to the width, into the first one.
 */
#include "dialogs/ui/file_info_pane.h"

namespace snibox::dialogs {

void FileInfoPane::draw() {
    const std::uint8_t attr = getColor(ui::dc::kInfoPane);
    for (int y = 0; y < height(); ++y) {
        ui::DrawBuffer b;
        b.moveChar(0, ' ', attr, width());
        if (y == 0) b.moveStr(0, text_.view().substr(0, static_cast<std::size_t>(width())), attr);
        writeLine(0, y, width(), 1, b);
    }
}

}  // namespace snibox::dialogs
