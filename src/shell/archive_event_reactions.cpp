/*
 * Turns events of the archive core into changes on the screen. disposeEntryList notes whether the
 * list was hidden before it goes, and createEntryList uses that note to decide whether the new
 * window starts hidden. The window is handed over to the desktop, while entryList_ is a plain
 * pointer that has to be nulled when the window is destroyed.
 */
#include "shell/archive_event_reactions.h"

#include "archive/entry_record.h"
#include "editor/ui/editor_window.h"
#include "program/command_ids.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"
#include "shell/shell_context.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/message_box.h"
#include "ui/status_line.h"

namespace snibox::shell {

ArchiveEventReactions::ArchiveEventReactions(ShellContext& context) : context_(context) {}

void ArchiveEventReactions::showHint(std::uint16_t helpContext) {
    ui::Application& app = context_.app();
    if (!app.statusLine() || context_.terminating()) return;
    app.statusLine()->setContext(helpContext);
    app.invalidate();
    app.flushScreen();
}

void ArchiveEventReactions::disposeEntryList() {
    if (!entryList_) return;
    // The visibility must be read before the window is destroyed. Without a list the earlier note
    // stays as it is.
    entryListWasHidden_ = !entryList_->visible();
    destroyEntryList();
}

void ArchiveEventReactions::destroyEntryList() {
    if (entryList_) context_.app().desktop()->destroy(entryList_);
    entryList_ = nullptr;
}

void ArchiveEventReactions::createEntryList() {
    ui::Desktop& desktop = *context_.app().desktop();
    auto window = std::make_unique<EntryListWindow>(ui::kLayoutDesktopExtent, context_);
    // The list stays hidden behind a viewer that is shown; without one it is what shows.
    const ui::View* text = context_.viewer().textWindow();
    const bool viewerShown = text && text->visible();
    // On the first opening everOpened_ is still false, so the list shows whatever the note says.
    if (everOpened_ && entryListWasHidden_ && viewerShown) window->hide();
    everOpened_ = true;
    entryList_ = desktop.insertLaidOut(std::move(window));
}

void ArchiveEventReactions::currentEntryChanged(const EntryRecord& record) {
    // Entry numbers count from 1 and list places from 0: record 5 selects place 4.
    if (entryList_) entryList_->selectPlace(record.number - 1);
}

// The command states follow from the archive state the core has just changed.
void ArchiveEventReactions::navigationChanged(bool, bool, bool, bool) { context_.updateCommandStates(); }

void ArchiveEventReactions::archiveOpened(bool) { context_.updateCommandStates(); }

}  // namespace snibox::shell
