/*
 * Shows the directory's entries and finds one by its typed beginning. typed_ holds the search and
 * grows only when an entry matches, so it stays a usable beginning; a new list or another key
 * handled by the base class empties it.
 */
#include "dialogs/ui/file_list.h"

#include <cctype>

#include "platform/text_case.h"
#include "ui/group.h"

namespace snibox::dialogs {

FileList::FileList(const ui::Rect& bounds, ui::ScrollBar* hScrollBar) : ListViewer(bounds, 1, hScrollBar, nullptr) {}

Cp437Text FileList::getText(int item, int maxLen) const {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    Cp437Text text = entries_[static_cast<std::size_t>(item)].displayText();
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));
    return text;
}

void FileList::newList(std::vector<FileEntry> entries) {
    entries_ = std::move(entries);
    typed_.clear();
    focused_ = 0;
    topItem_ = 0;
    setRange(static_cast<int>(entries_.size()));
    // Announced also when the list is empty, so that the name and information lines clear.
    focusItem(0);
}

void FileList::handleEvent(ui::Event& event) {
    if (event.what == ui::evKeyDown && !(event.key.modifiers & (kb::kAlt | kb::kCtrl))) {
        const std::uint8_t c = event.key.charCode();
        // Shortens the search without moving the focus; with nothing typed, Backspace goes on to
        // the base class.
        if (event.key.code == kb::kBack && !typed_.empty()) {
            typed_.pop_back();
            clearEvent(event);
            return;
        }
        const bool nameCharacter = c < 0x80 && (std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-');
        if (nameCharacter) {
            // The latest character alone decides: after "ma", "k" looks for files beginning with
            // "mak", "K" for directories, both without regard to case.
            const bool directories = std::isupper(c) != 0;
            const std::string attempt = typed_ + static_cast<char>(c);
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                const FileEntry& e = entries_[i];
                // The parent entry cannot be found by typing, and a name shorter than the search
                // cannot match.
                if (e.directory != directories || e.isParent() || e.name.size() < attempt.size()) continue;
                if (!equalsIgnoringAsciiCase(std::string_view(e.name).substr(0, attempt.size()), attempt)) continue;
                typed_ = attempt;
                focusItemNum(static_cast<int>(i));
                drawView();
                clearEvent(event);
                return;
            }
            clearEvent(event);  // nothing begins so: the focus stays
            return;
        }
        typed_.clear();
    }
    ListViewer::handleEvent(event);
}

// The pointer goes into entries_ and is void after the next newList().
const FileEntry* FileList::focusedEntry() const {
    if (focused_ < 0 || focused_ >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(focused_)];
}

}  // namespace snibox::dialogs
