/*
 * Loads the current entry's texts into the program's shared header record, lets the dialog change
 * them there and passes them to the archive on OK.
 */
#include "authoring/ui/edit_header.h"

#include "authoring/search_keys.h"
#include "authoring/ui/header_dialog.h"

namespace snibox {

void editHeader(ProgramContext& context) {
    ArchiveState& archive = context.archive();
    const EntryRecord* entry = archive.currentRecord();
    if (!archive.archiveOpen || !entry) return;
    HeaderRecord& record = context.state().header;
    record.subject = trimRight(entry->header.subject());
    record.author = trimRight(entry->header.author());
    record.keys = entry->header.searchKeys();
    // After a cancel the record still holds this entry's texts.
    if (!headerDialog(context, "Angaben ändern")) return;

    archive.changeCurrentHeader(record.subject, record.author, record.keys);
    context.redrawEntryList();
}

}  // namespace snibox
