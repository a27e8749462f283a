/*
 * Joins the word at the viewer's cursor to the current entry's key list, then either stores the
 * new list or shows why the word was refused.
 */
#include "authoring/ui/extend_search_keys.h"

#include "authoring/key_extension.h"
#include "editor/ui/file_source_editor.h"
#include "ui/message_box.h"

namespace snibox {

namespace {

const char* refusalText(KeyExtensionKind kind) {
    switch (kind) {
        case KeyExtensionKind::NoWord: return "Sie hatten kein Wort markiert";
        case KeyExtensionKind::TooShort: return "Die Mindestwortlänge für Suchkeys beträgt 4 Buchstaben";
        case KeyExtensionKind::NoRoom: return "Das Wort passt nicht mehr in den Suchkey";
        case KeyExtensionKind::AlreadyContained: return "Das Wort ist bereits im Suchkey enthalten";
        // Not a refusal: the caller asks only for the other kinds, so the empty text below is not
        // shown for it.
        case KeyExtensionKind::Extended: break;
    }
    return "";
}

}  // namespace

void extendSearchKeys(ProgramContext& context) {
    ArchiveState& archive = context.archive();
    const EntryRecord* entry = archive.currentRecord();
    if (!archive.archiveOpen || !entry) return;
    const KeyExtension extension = extendKeys(entry->header.searchKeys(), context.viewerEditor().wordAtCursor());
    // The archive is changed only past this test, so a refused word leaves the keys as they were.
    if (extension.kind != KeyExtensionKind::Extended) {
        context.showMessage(refusalText(extension.kind), ui::mfError | ui::mfOKButton);
        return;
    }
    archive.changeCurrentSearchKeys(extension.keys);
    context.showEntryHeader();
}

}  // namespace snibox
