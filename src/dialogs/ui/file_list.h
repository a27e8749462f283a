#pragma once
// The file dialog's list of FileEntry items in one column. Typed characters do nothing
// here (they are left to the dialog).
#include <vector>

#include "dialogs/file_entry.h"
#include "ui/list_viewer.h"

namespace snibox::dialogs {

class FileList : public ui::ListViewer {
public:
    FileList(const ui::Rect& bounds, ui::ScrollBar* hScrollBar);

    Cp437Text getText(int item, int maxLen) const override;
    // Typed letters look for a name that begins with what was typed so far: lower-case
    // ones among the files, upper-case ones among the directories (without regard to
    // case in the names); Backspace takes the last one back. Other keys start afresh.
    void handleEvent(ui::Event& event) override;
    // Takes the new items; the first one becomes the focused item (and is announced).
    void newList(std::vector<FileEntry> entries);
    const std::vector<FileEntry>& entries() const { return entries_; }
    const std::string& typed() const { return typed_; }
    // The focused entry, nullptr when the list is empty.
    const FileEntry* focusedEntry() const;

private:
    std::vector<FileEntry> entries_;
    std::string typed_;  // the incremental search so far
};

}  // namespace snibox::dialogs
