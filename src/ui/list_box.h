#pragma once
// A list viewer over a list of texts.
#include <vector>

#include "ui/list_viewer.h"

namespace snibox::ui {

class ListBox : public ListViewer {
public:
    ListBox(const Rect& bounds, int columns, ScrollBar* vScrollBar, ScrollBar* hScrollBar = nullptr);

    Cp437Text getText(int item, int maxLen) const override;
    virtual void newList(std::vector<Cp437Text> items);
    const std::vector<Cp437Text>& items() const { return items_; }
    // The focused text, empty when the list is empty.
    Cp437Text focusedText() const;

protected:
    std::vector<Cp437Text> items_;
};

}  // namespace snibox::ui
