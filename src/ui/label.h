#pragma once
// The text in front of a control. Its hot letter (Alt+letter, or the plain letter when the
// focused view leaves it) and a click move the focus to the linked control; it is shown
// highlighted while that control has the focus.
#include "ui/view.h"

namespace snibox::ui {

class Label : public View {
public:
    Label(const Rect& bounds, Cp437View text, View* link);

    void draw() override;
    void handleEvent(Event& event) override;
    View* link() const { return link_; }
    const Cp437Text& text() const { return text_; }

private:
    Cp437Text text_;
    View* link_;
};

}  // namespace snibox::ui
