#pragma once
// The window shown while all archives are searched: which archive is being scanned, how
// many of how many have begun, a bar, and the entries found so far. Its texts read the
// live values each time they are drawn; it cannot be moved, resized or closed.
#include <cstdint>
#include <string>

#include "platform/codepage437.h"
#include "ui/window.h"

namespace snibox {

class ProgressBar;

// The values the window shows, owned by the search that runs.
struct SearchProgress {
    Cp437Text currentArchiveName;
    std::uint32_t filesBegun = 0;
    std::uint32_t archiveCount = 0;
    std::uint32_t foundCount = 0;
};

class SearchProgressWindow : public ui::Window {
public:
    // title: the search title.
    SearchProgressWindow(const Cp437Text& title, const SearchProgress& progress);

    // Draws the window anew from the values (once per archive).
    void refresh();

private:
    const SearchProgress& progress_;
    ProgressBar* bar_;
};

}  // namespace snibox
