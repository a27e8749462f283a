#pragma once
// Colours. Every view names its colours by small numbers; its palette maps each number to
// an entry of its owner's palette, and so on up to the application, whose colour table
// holds the attributes (background << 4 | foreground). A view without a palette passes
// its numbers through unchanged.
//
// The application table (1-based):
//   1      desktop background
//   2..7   menu bar, menu boxes and status line: normal, disabled, hot letter,
//          selected, selected disabled, selected hot letter
//   8..15  blue window, 16..23 cyan window, 24..31 grey window (the eight window
//          colours below, in order)
//   32..63 grey dialog (the 32 dialog colours below, in order); 63 is the program's
//          yellow-on-red highlight
// Window colours: 1 passive frame, 2 active frame, 3 frame icons, 4 scroll bar page,
//   5 scroll bar arrows and thumb, 6 text, 7 selected text, 8 highlighted text.
// Dialog colours: 1..5 as for windows, 6 static text, 7 label, 8 label of the focused
//   control, 9 label hot letter, 10 button, 11 default button, 12 focused button,
//   13 disabled button, 14 button hot letter, 15 button shadow, 16 cluster,
//   17 focused cluster item, 18 cluster hot letter, 19 disabled cluster item,
//   20 input line, 21 focused input line, 22 input selection, 23 input arrows,
//   24 history arrow, 25 history sides, 26 list, 27 focused list item (list focused),
//   28 selected list item (list not focused), 29 list divider, 30 information line,
//   31 parametrised text, 32 highlight.
#include <array>
#include <cstdint>
#include <span>

namespace snibox::ui {

using PaletteView = std::span<const std::uint8_t>;

// The application's colour table; index 0 is unused so that entries read 1-based.
class ColorTable {
public:
    static constexpr int kSize = 64;
    ColorTable();
    std::uint8_t& operator[](int entry) { return entries_[static_cast<std::size_t>(entry)]; }
    std::uint8_t operator[](int entry) const { return entries_[static_cast<std::size_t>(entry)]; }
    // Entries 1.. as a palette (for the mapping of views).
    PaletteView entries() const { return PaletteView(entries_).subspan(1); }

private:
    std::array<std::uint8_t, kSize> entries_{};
};

// The attribute shown for a colour number that no palette knows.
inline constexpr std::uint8_t kErrorAttr = 0x4F;
// The attribute of a shadow (the character under it stays).
inline constexpr std::uint8_t kShadowAttr = 0x08;
// The character of the desktop background.
inline constexpr std::uint8_t kDesktopPattern = 0xB0;

// Window palettes: the eight window colours mapped onto the application table.
enum class WindowPalette : std::uint8_t { Blue, Cyan, Grey };
inline constexpr std::array<std::uint8_t, 8> kBlueWindowPalette = {8, 9, 10, 11, 12, 13, 14, 15};
inline constexpr std::array<std::uint8_t, 8> kCyanWindowPalette = {16, 17, 18, 19, 20, 21, 22, 23};
inline constexpr std::array<std::uint8_t, 8> kGreyWindowPalette = {24, 25, 26, 27, 28, 29, 30, 31};
inline constexpr std::array<std::uint8_t, 32> kGreyDialogPalette = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                                                                    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
                                                                    54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// Dialog colour numbers by name, for the controls.
namespace dc {
inline constexpr std::uint8_t kFramePassive = 1, kFrameActive = 2, kFrameIcon = 3, kScrollPage = 4, kScrollControls = 5,
                              kStaticText = 6, kLabel = 7, kLabelFocused = 8, kLabelHot = 9, kButton = 10,
                              kButtonDefault = 11, kButtonFocused = 12, kButtonDisabled = 13, kButtonHot = 14,
                              kButtonShadow = 15, kCluster = 16, kClusterFocused = 17, kClusterHot = 18,
                              kClusterDisabled = 19, kInput = 20, kInputFocused = 21, kInputSelection = 22,
                              kInputArrows = 23, kHistoryArrow = 24, kHistorySides = 25, kList = 26, kListFocused = 27,
                              kListSelected = 28, kListDivider = 29, kInfoPane = 30, kParamText = 31, kHighlight = 32;
}  // namespace dc

}  // namespace snibox::ui
