/*
 * Maps three command ids to handlers that run the import, the header dialog and the key extension.
 */
#include "authoring/ui/authoring_commands.h"

#include "authoring/ui/edit_header.h"
#include "authoring/ui/extend_search_keys.h"
#include "authoring/ui/import_entry.h"
#include "program/command_ids.h"
#include "ui/application.h"

namespace snibox {

namespace {

void addEntry(ProgramContext& context, const ui::Event&) {
    if (!context.archive().archiveOpen) return;
    importEntry(context);
    // Runs after a cancelled or failed import too, since the text buffer may have been refilled
    // meanwhile.
    context.showEntryHeader();
    context.showEntryText();
}

void editHeaderOfSelection(ProgramContext& context, const ui::Event&) {
    if (!context.archive().archiveOpen) return;
    // Must come first: editHeader works on the archive's current entry and does not look at the
    // list.
    context.followListSelection();
    editHeader(context);
    context.showEntryHeader();
}

void extendKeys(ProgramContext& context, const ui::Event&) { extendSearchKeys(context); }

constexpr CommandRow kRows[] = {
    {shell::cmAddEntry, addEntry},
    {shell::cmEditHeader, editHeaderOfSelection},
    {shell::cmExtendSearchKeys, extendKeys},
};

}  // namespace

CommandRows authoringCommandRows() { return kRows; }

}  // namespace snibox
