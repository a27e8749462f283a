#pragma once
// Fixed text, wrapped at word boundaries. Lines are separated by "\n" (or "\r"); a line
// that starts with the control character 0x03 is centred.
#include <vector>

#include "ui/view.h"

namespace snibox::ui {

inline constexpr char kCentreMark = '\x03';

class StaticText : public View {
public:
    StaticText(const Rect& bounds, Cp437View text);

    void draw() override;
    virtual Cp437Text text() const { return text_; }
    void setText(Cp437View text) {
        text_ = Cp437Text(text);
        drawView();
    }
    // The rows the text takes in a given width (for tests and layout).
    static std::vector<Cp437Text> layout(Cp437View text, int width);

protected:
    std::uint8_t colorIndex_ = dc::kStaticText;

private:
    Cp437Text text_;
};

}  // namespace snibox::ui
