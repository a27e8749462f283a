#pragma once
// A row of the command table: a command and the handler that does its work. Each
// subsystem keeps its rows next to its handlers; the shell puts them together.
#include <span>

#include "program/program_context.h"
#include "ui/event.h"

namespace snibox {

using CommandHandler = void (*)(ProgramContext& context, const ui::Event& event);

struct CommandRow {
    ui::CommandId command;
    CommandHandler handler;
};

using CommandRows = std::span<const CommandRow>;

}  // namespace snibox
