/*
 * Joins the command rows of the shell and the subsystems into one vector and searches it from the
 * front. The order in the constructor matters if two rows name the same command: the earlier one
 * wins.
 */
#include "shell/command_table.h"

#include "archive/ui/archive_commands.h"
#include "authoring/ui/authoring_commands.h"
#include "output/ui/output_commands.h"
#include "search/ui/search_commands.h"
#include "settings/ui/settings_commands.h"
#include "shell/shell_commands.h"

namespace snibox::shell {

CommandTable::CommandTable() {
    for (CommandRows rows : {shellCommandRows(),
                             archiveCommandRows(),
                             settingsCommandRows(),
                             authoringCommandRows(),
                             searchCommandRows(),
                             outputCommandRows()})
        rows_.insert(rows_.end(), rows.begin(), rows.end());
}

// has() rests on this result, so a row with a null handler counts as no row.
CommandHandler CommandTable::find(ui::CommandId command) const {
    for (const CommandRow& row : rows_)
        if (row.command == command) return row.handler;
    return nullptr;
}

}  // namespace snibox::shell
