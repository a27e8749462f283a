#pragma once
// "Archiveinträge suchen": the search text, where to search and what to do with marks.
// "Alle ~D~ateien durchsuchen" and "~E~inengend" exclude each other: while one is chosen
// the other is disabled (keeping its value).
#include "search/search_request.h"
#include "ui/dialog.h"

namespace snibox::ui {
class InputLine;
class CheckBoxes;
class RadioButtons;
}  // namespace snibox::ui

namespace snibox {

class SearchDialog : public ui::Dialog {
public:
    // Bounds on the desktop; the data starts empty: no text, both boxes clear, "~N~eu".
    SearchDialog();

    void handleEvent(ui::Event& event) override;
    // What the dialog holds, the text folded for the search.
    SearchRequest request() const;

    ui::InputLine& textLine() const { return *text_; }
    ui::CheckBoxes& options() const { return *options_; }
    ui::RadioButtons& conditions() const { return *conditions_; }

private:
    // Couples the enable masks to the data when it changed since last seen.
    void followData();

    // Null until built: inserting the controls already sends focus broadcasts.
    ui::InputLine* text_ = nullptr;
    ui::CheckBoxes* options_ = nullptr;
    ui::RadioButtons* conditions_ = nullptr;
    std::uint32_t seenOptions_ = 0;
    std::uint32_t seenCondition_ = 0;
};

}  // namespace snibox
