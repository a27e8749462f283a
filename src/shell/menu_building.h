#pragma once
// The menu bar and the status line of the view layer, built from the program's tables
// with their texts in code page 437.
#include <vector>

#include "ui/menu.h"
#include "ui/status_line.h"

namespace snibox::shell {

ui::Menu buildMenuBar();
std::vector<ui::StatusDef> buildStatusLine();

}  // namespace snibox::shell
