#pragma once
// The change-directory dialog's tree as a list: one entry per row, drawn with its
// branches. Space or a double click on an entry asks the dialog to change to it.
#include "dialogs/directory_tree.h"
#include "ui/list_viewer.h"

namespace snibox::dialogs {

class DirectoryTreeView : public ui::ListViewer {
public:
    DirectoryTreeView(const ui::Rect& bounds, ui::ScrollBar* vScrollBar);

    Cp437Text getText(int item, int maxLen) const override;
    void newTree(DirectoryTree tree);
    const DirectoryTree& tree() const { return tree_; }
    const TreeEntry* focusedEntry() const;

private:
    DirectoryTree tree_;
};

}  // namespace snibox::dialogs
