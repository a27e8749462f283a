#pragma once
// The text in front of a control. Its hot letter (Alt+letter, or the plain letter when the
// focused view leaves it) and a click move the focus to the linked control; it is shown
// highlighted while that control has the focus.
#include <string>

#include "ui/view.h"

namespace snibox::ui {

class Label : public View {
public:
    // text in code page 437.
    Label(const Rect& bounds, std::string text, View* link);

    void draw() override;
    void handleEvent(Event& event) override;
    View* link() const { return link_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    View* link_;
};

}  // namespace snibox::ui
