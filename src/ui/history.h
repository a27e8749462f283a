#pragma once
// The small arrow button beside an input line that offers the texts entered there
// before (the history list of its id). A click on it, or Down while the line has the
// focus, opens the list; Enter or a double click takes the text into the line, Esc
// leaves it. The line's text is recorded when the line loses the focus and on
// cmRecordHistory.
#include "ui/history_store.h"
#include "ui/view.h"

namespace snibox::ui {

class InputLine;

class History : public View {
public:
    History(const Rect& bounds, InputLine* link, HistoryStore& store, std::uint8_t historyId);

    void draw() override;
    void handleEvent(Event& event) override;
    // Opens the list now (what the click does).
    void open();
    void record();

private:
    InputLine* link_;
    HistoryStore& store_;
    std::uint8_t id_;
};

}  // namespace snibox::ui
