#include "dialogs/ui/file_list.h"

#include "ui/group.h"

namespace snibox::dialogs {

FileList::FileList(const ui::Rect& bounds, ui::ScrollBar* hScrollBar) : ListViewer(bounds, 1, hScrollBar, nullptr) {}

std::string FileList::getText(int item, int maxLen) const {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    std::string text = entries_[static_cast<std::size_t>(item)].displayText();
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
    return text;
}

void FileList::newList(std::vector<FileEntry> entries) {
    entries_ = std::move(entries);
    focused_ = 0;
    topItem_ = 0;
    setRange(static_cast<int>(entries_.size()));
    // Announced also when the list is empty, so that the name and information lines clear.
    focusItem(0);
}

const FileEntry* FileList::focusedEntry() const {
    if (focused_ < 0 || focused_ >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(focused_)];
}

}  // namespace snibox::dialogs
