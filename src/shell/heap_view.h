#pragma once
// The free memory at the right end of the status line: the memory still available to
// the program, as "N Byte frei" (or in KB/MB when that does not fit).
#include <cstdint>
#include <string>

#include "ui/view.h"

namespace snibox::shell {

class HeapView : public ui::View {
public:
    explicit HeapView(const ui::Rect& bounds);
    void draw() override;
    // Called on idle; redraws only when the value changed.
    void update(std::uint64_t freeBytes);
    // The shown text for a value, fitting the width.
    static Cp437Text formatFree(std::uint64_t freeBytes, int width);

private:
    std::uint64_t shown_ = 0;
    bool first_ = true;
};

}  // namespace snibox::shell
