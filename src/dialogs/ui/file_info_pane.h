#pragma once
// One row of text in the information colour, cut at the view's width, the rest blank.
#include <string>

#include "ui/view.h"

namespace snibox::dialogs {

class FileInfoPane : public ui::View {
public:
    explicit FileInfoPane(const ui::Rect& bounds) : View(bounds) {}

    void draw() override;
    // Code page 437.
    void setText(Cp437Text text) {
        text_ = std::move(text);
        drawView();
    }
    const Cp437Text& text() const { return text_; }

private:
    Cp437Text text_;
};

}  // namespace snibox::dialogs
