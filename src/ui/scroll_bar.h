#pragma once
// A vertical (one column wide) or horizontal scroll bar: arrows at the ends, the page
// area and the thumb. Clicks on the arrows step (repeating while held), clicks on the page
// area page, the thumb can be dragged, the wheel steps. Every change of the value is
// announced to the owner with cmScrollBarChanged.
#include "ui/view.h"

namespace snibox::ui {

class ScrollBar : public View {
public:
    explicit ScrollBar(const Rect& bounds);

    void draw() override;
    void handleEvent(Event& event) override;

    int value() const { return value_; }
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    int pageStep() const { return pageStep_; }
    int arrowStep() const { return arrowStep_; }
    bool vertical() const { return width() == 1; }
    void setParams(int value, int min, int max, int pageStep, int arrowStep);
    void setValue(int value) { setParams(value, min_, max_, pageStep_, arrowStep_); }
    void setRange(int min, int max) { setParams(value_, min, max, pageStep_, arrowStep_); }
    // The cell of the thumb along the bar.
    int thumbPos() const;

private:
    int length() const { return vertical() ? height() : width(); }
    int valueAt(int pos) const;

    int value_ = 0;
    int min_ = 0;
    int max_ = 0;
    int pageStep_ = 1;
    int arrowStep_ = 1;
};

}  // namespace snibox::ui
