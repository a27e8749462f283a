#include "output/ui/extraction_commands.h"

#include "archive/open_archive.h"
#include "editor/ui/file_source_editor.h"
#include "program/archive_reports.h"
#include "settings/settings.h"

namespace snibox {

namespace {

// The viewer's editor holds the current entry's text: save as writes it with its
// header. True when the file was written; the entry is then flagged "X".
bool extractShownEntry(ProgramContext& context) {
    if (!context.viewerEditor().saveAs()) return false;
    context.archive().changeCurrentFlags(efExtracted, 0);
    return true;
}

void showEntry(ProgramContext& context, std::uint16_t number) {
    showArchiveMessages(context, goToEntry(context.archive(), number).messages);
    context.showEntryHeader();
    context.showEntryText();
}

}  // namespace

void extractCurrentEntry(ProgramContext& context, const ui::Event&) {
    if (!context.archive().archiveOpen || context.editorMode()) return;
    context.followListSelection();
    if (!extractShownEntry(context)) return;
    context.redrawEntryList();
    context.showEntryHeader();
    context.archive().storedMarksChanged(context.settings().has(kStoreMarks));
}

void extractMarkedEntries(ProgramContext& context, const ui::Event&) {
    ArchiveState& archive = context.archive();
    if (!archive.archiveOpen || context.editorMode()) return;
    const int place = context.selectedPlace();
    const std::uint16_t focused = place >= 0 ? static_cast<std::uint16_t>(place + 1) : archive.currentNumber;
    // A cancelled dialog or a refused overwrite skips only that entry.
    for (std::size_t i = 0; i < archive.entryIndex.size(); ++i) {
        if (!hasFlag(archive.entryIndex[i], efMarked)) continue;
        showEntry(context, archive.entryIndex[i].number);
        extractShownEntry(context);
    }
    showEntry(context, focused);
    context.redrawEntryList();
}

}  // namespace snibox
