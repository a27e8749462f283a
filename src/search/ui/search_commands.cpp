/*
 * Binds the search command to searchArchives(); the event is ignored, since the dialog asks for
 * everything the search needs.
 */
#include "search/ui/search_commands.h"

#include "program/command_ids.h"
#include "search/ui/search_archives.h"

namespace snibox {

namespace {
void searchCommand(ProgramContext& context, const ui::Event&) { searchArchives(context); }
}  // namespace

CommandRows searchCommandRows() {
    static constexpr CommandRow kRows[] = {
        {shell::cmSearch, searchCommand},
    };
    return kRows;
}

}  // namespace snibox
