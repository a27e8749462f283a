#pragma once
// A list box whose items are kept in order (ignoring case) and that searches as the user
// types: each typed character extends the search text and focuses the first item that
// begins with it; Backspace takes the last character back; any other key ends the
// search. A character that matches no item is refused.
#include "ui/list_box.h"

namespace snibox::ui {

class SortedListBox : public ListBox {
public:
    using ListBox::ListBox;

    void newList(std::vector<Cp437Text> items) override;
    void handleEvent(Event& event) override;
    void draw() override;
    const Cp437Text& searchText() const { return search_; }
    // The first item that is not less than the key (ignoring case).
    int lowerBound(Cp437View key) const;

private:
    Cp437Text search_;
};

}  // namespace snibox::ui
