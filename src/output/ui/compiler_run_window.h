#pragma once
// The small grey window shown while the compiler runs: how many seconds it has run so far
// and that Esc stops it. It takes no input of its own (the run watches the keyboard) and
// cannot be moved or closed.
#include <cstdint>

#include "ui/dialog.h"

namespace snibox {

class CompilerRunWindow : public ui::Dialog {
public:
    // Centred in the desktop's extent.
    explicit CompilerRunWindow(const ui::Rect& desktop);

    // Shows the seconds, redrawing only when they changed.
    void showSeconds(std::int64_t seconds);
    std::int64_t seconds() const { return seconds_; }

private:
    std::int64_t seconds_ = 0;
};

}  // namespace snibox
