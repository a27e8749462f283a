#pragma once
// Text formatted from live values each time it is drawn: the formatter reads the
// variables it refers to. Drawn with a one-entry palette of its own that names the
// owner's colour (the owner's static text colour by default).
#include <array>
#include <functional>

#include "ui/static_text.h"

namespace snibox::ui {

class ParamText : public StaticText {
public:
    // The formatter gives the text to show, each time the view draws.
    using Formatter = std::function<Cp437Text()>;

    ParamText(const Rect& bounds, Formatter format, std::uint8_t ownerColor = dc::kStaticText);

    Cp437Text text() const override { return format_ ? format_() : Cp437Text(); }
    PaletteView getPalette() const override { return palette_; }
    void setFormatter(Formatter format) {
        format_ = std::move(format);
        drawView();
    }

private:
    Formatter format_;
    std::array<std::uint8_t, 1> palette_;
};

}  // namespace snibox::ui
