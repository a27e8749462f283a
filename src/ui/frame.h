#pragma once
// The border of a window: double lines while the window is active, single lines
// otherwise; the title centred on the top line, the window number, the close icon at
// the left and the zoom icon at the right (while active, each as the window allows), and
// the resize corner at the bottom right. Mouse: drag the top line to move, the corner to
// resize; click the icons.
#include "ui/view.h"

namespace snibox::ui {

class Window;

class Frame : public View {
public:
    explicit Frame(const Rect& bounds);

    void draw() override;
    void handleEvent(Event& event) override;
    void setState(std::uint16_t flag, bool enable) override;

private:
    Window* window() const;
};

}  // namespace snibox::ui
