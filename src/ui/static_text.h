#pragma once
// Fixed text, wrapped at word boundaries. Lines are separated by "\n" (or "\r"); a line
// that starts with the control character 0x03 is centred.
#include <string>
#include <vector>

#include "ui/view.h"

namespace snibox::ui {

inline constexpr char kCentreMark = '\x03';

class StaticText : public View {
public:
    // text in code page 437.
    StaticText(const Rect& bounds, std::string text);

    void draw() override;
    virtual std::string text() const { return text_; }
    void setText(std::string text) {
        text_ = std::move(text);
        drawView();
    }
    // The rows the text takes in a given width (for tests and layout).
    static std::vector<std::string> layout(const std::string& text, int width);

protected:
    std::uint8_t colorIndex_ = dc::kStaticText;

private:
    std::string text_;
};

}  // namespace snibox::ui
