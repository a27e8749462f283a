/*
 * Builds one row of an editor window's bottom frame from values that the editor pushes in.
 * setValue stores them and asks for a redraw, and draw works from the stored members alone, so a
 * repaint for any other reason shows the same state.
 */
#include "editor/ui/editor_indicator.h"

#include <array>
#include <string>

#include "ui/group.h"

namespace snibox {

namespace {
// Colour 1: the active frame; colour 2: the frame while the window is dragged.
constexpr std::array<std::uint8_t, 2> kIndicatorPalette = {2, 3};
constexpr std::uint8_t kDoubleLine = 0xCD;
constexpr std::uint8_t kSingleLine = 0xC4;
constexpr std::uint8_t kModifiedMark = 0x0F;  // ☼
constexpr int kColonColumn = 9;
}  // namespace

EditorIndicator::EditorIndicator(const ui::Rect& bounds) : View(bounds) { growMode_ = ui::gfGrowLoY | ui::gfGrowHiY; }

ui::PaletteView EditorIndicator::getPalette() const { return kIndicatorPalette; }

void EditorIndicator::draw() {
    const bool dragging = owner() && owner()->getState(ui::sfDragging);
    const std::uint8_t attr = getColor(dragging ? 2 : 1);
    ui::DrawBuffer b;
    b.moveChar(0, dragging ? kSingleLine : kDoubleLine, attr, width());
    if (modified_) b.putChar(1, kModifiedMark);
    if (showsModes_) {
        // "I" takes column 0 and "W" column 2, on either side of the modified mark in column 1, so
        // the three can appear together.
        if (autoIndent_) b.putChar(0, 'I');
        if (wordWrap_) b.putChar(2, 'W');
    }
    // location_ counts from 0 and is shown from 1.
    const std::string line = std::to_string(location_.y + 1);
    const Cp437Text text = " " + Cp437Text(line) + ":" + Cp437Text(std::to_string(location_.x + 1)) + " ";
    b.moveStr(kColonColumn - 1 - static_cast<int>(line.size()), text, attr);
    writeLine(0, 0, width(), 1, b);
}

void EditorIndicator::setValue(TextPoint location, bool modified, bool autoIndent, bool wordWrap, bool force) {
    if (!force && location == location_ && modified == modified_ && autoIndent == autoIndent_ &&
        wordWrap == wordWrap_) {
        return;
    }
    location_ = location;
    modified_ = modified;
    autoIndent_ = autoIndent;
    wordWrap_ = wordWrap;
    ++redraws_;
    drawView();
}

}  // namespace snibox
