/*
 * Feeds the rows of a DirectoryTree to the list viewer and hands the dialog the entry under the
 * focus.
 */
#include "dialogs/ui/directory_tree_view.h"

namespace snibox::dialogs {

DirectoryTreeView::DirectoryTreeView(const ui::Rect& bounds, ui::ScrollBar* vScrollBar)
    : ListViewer(bounds, 1, nullptr, vScrollBar) {}

Cp437Text DirectoryTreeView::getText(int item, int maxLen) const {
    if (item < 0 || item >= static_cast<int>(tree_.entries.size())) return {};
    return tree_.entries[static_cast<std::size_t>(item)].text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

// The old focus and scroll position are dropped before the new range is set, then the tree's own
// focused entry is taken. Pointers from focusedEntry() end here.
void DirectoryTreeView::newTree(DirectoryTree tree) {
    tree_ = std::move(tree);
    focused_ = 0;
    topItem_ = 0;
    setRange(static_cast<int>(tree_.entries.size()));
    focusItemNum(tree_.focused);
    drawView();
}

const TreeEntry* DirectoryTreeView::focusedEntry() const {
    if (focused_ < 0 || focused_ >= static_cast<int>(tree_.entries.size())) return nullptr;
    return &tree_.entries[static_cast<std::size_t>(focused_)];
}

}  // namespace snibox::dialogs
