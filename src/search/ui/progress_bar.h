#pragma once
// A bar of full blocks for the part done, a half block for a remaining half cell, drawn
// the same on every row in one colour attribute of its own.
#include <cstdint>

#include "ui/view.h"

namespace snibox {

struct ProgressCells {
    int full = 0;
    bool half = false;
};

// floor(W * current / total) full cells, and a half one when floor(2W * current / total)
// is larger than twice that.
ProgressCells progressCells(int width, std::uint32_t current, std::uint32_t total);

class ProgressBar : public ui::View {
public:
    ProgressBar(const ui::Rect& bounds, std::uint8_t attribute);

    void draw() override;
    void setProgress(std::uint32_t current, std::uint32_t total);

private:
    std::uint8_t attribute_;
    std::uint32_t current_ = 0;
    std::uint32_t total_ = 0;
};

}  // namespace snibox
