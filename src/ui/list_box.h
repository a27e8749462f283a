#pragma once
// A list viewer over a list of texts (code page 437).
#include <string>
#include <vector>

#include "ui/list_viewer.h"

namespace snibox::ui {

class ListBox : public ListViewer {
public:
    ListBox(const Rect& bounds, int columns, ScrollBar* vScrollBar, ScrollBar* hScrollBar = nullptr);

    std::string getText(int item, int maxLen) const override;
    virtual void newList(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    // The focused text, empty when the list is empty.
    std::string focusedText() const;

protected:
    std::vector<std::string> items_;
};

}  // namespace snibox::ui
