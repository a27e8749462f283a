#include "ui/param_text.h"

namespace snibox::ui {

ParamText::ParamText(const Rect& bounds, Formatter format, std::uint8_t ownerColor)
    : StaticText(bounds, {}), format_(std::move(format)), palette_{ownerColor} {
    // Colour 1 is the sole entry of palette_, which leads on to ownerColor in the owner's palette.
    colorIndex_ = 1;
}

}  // namespace snibox::ui
