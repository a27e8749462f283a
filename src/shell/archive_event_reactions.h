#pragma once
// How the archive core's events reach the screen: hints in the status line, the entry
// list made and disposed of with each opening, the list's selection following the
// current entry, and the command states computed anew after navigation and opening.
// (The messages come back from the operations: program/archive_reports.h.)
#include "archive/archive_events.h"

namespace snibox::shell {

class EntryListWindow;
class ShellContext;

class ArchiveEventReactions : public ArchiveEvents {
public:
    explicit ArchiveEventReactions(ShellContext& context);

    EntryListWindow* entryList() const { return entryList_; }
    // Destroys the entry list without remembering whether it was hidden.
    void destroyEntryList();

    void showHint(std::uint16_t helpContext) override;
    void disposeEntryList() override;
    void createEntryList() override;
    void currentEntryChanged(const EntryRecord& record) override;
    void navigationChanged(bool previous, bool next, bool previousMarked, bool nextMarked) override;
    void archiveOpened(bool deleteAllowed) override;

private:
    ShellContext& context_;
    EntryListWindow* entryList_ = nullptr;
    bool entryListWasHidden_ = false;
    bool everOpened_ = false;
};

}  // namespace snibox::shell
