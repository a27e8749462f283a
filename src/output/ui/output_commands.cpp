/*
 * Binds each command number to its handler in one static table; a further command of this group
 * needs only another row.
 */
#include "output/ui/output_commands.h"

#include "output/ui/compile_command.h"
#include "output/ui/extraction_commands.h"
#include "program/command_ids.h"

namespace snibox {

namespace {

constexpr CommandRow kRows[] = {
    {shell::cmExtractEntry, extractCurrentEntry},
    {shell::cmExtractMarked, extractMarkedEntries},
    {shell::cmCompile, compileCurrentEntry},
};

}  // namespace

CommandRows outputCommandRows() { return kRows; }

}  // namespace snibox
