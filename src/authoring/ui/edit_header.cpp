/*
 * Lets the user edit the current entry's texts and carries them to its header, the display and the
 * list line. The run's one header record takes the texts through the dialog, so its former
 * contents are replaced even when the user cancels.
 */
#include "authoring/ui/edit_header.h"

#include "authoring/search_keys.h"
#include "authoring/ui/header_dialog.h"

namespace snibox {

void editHeader(ProgramContext& context) {
    ArchiveState& archive = context.archive();
    EntryRecord* entry = archive.currentRecord();
    if (!archive.archiveOpen || !entry) return;
    HeaderRecord& record = context.state().header;
    record.subject = trimRight(entry->header.subject());
    record.author = trimRight(entry->header.author());
    record.keys = entry->header.searchKeys();
    if (!headerDialog(context, "Angaben ändern")) return;

    EntryHeader& h = entry->header;
    h.setSubject(record.subject);
    h.setAuthor(record.author);
    h.setSearchKeys(record.keys);
    // Read back from the header, not from the record, so the display shows what the header stored.
    archive.display.subject = h.subject();
    archive.display.author = h.author();
    archive.display.searchKeys = h.searchKeys();
    // The list line's subject and author columns follow.
    entry->refreshTexts();
    context.redrawEntryList();
    archive.archiveChanged = true;
}

}  // namespace snibox
