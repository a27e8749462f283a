#pragma once
// F1: the window "Hilfe" for the active view, its keys and commands as the status line and
// the menus name them (read from their tables), and hints for keys terminals keep.
#include <functional>
#include <string>
#include <vector>

#include "program/program_context.h"
#include "ui/event.h"

namespace snibox::shell {

// The lines of the window for a help context, in UTF-8; enabled tells which commands the
// active view offers now.
std::vector<std::string> helpLines(std::uint16_t helpContext, const std::function<bool(ui::CommandId)>& enabled);

void showHelp(ProgramContext& context, const ui::Event& event);

}  // namespace snibox::shell
