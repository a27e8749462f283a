/*
 * Runs the history list as a modal window below the linked input line. A click, or Down in the
 * line, reaches handleEvent() and from there open(), which records the line's present text, shows
 * the stored texts in a HistoryWindow and puts the chosen one into the line after cmOK. The
 * broadcasts go straight to record() instead. The line and the store are not owned here and have
 * to stay alive while the button is in use.
 */
#include "ui/history.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/input_line.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "ui/window.h"

namespace snibox::ui {

namespace {
// The window with the list: modal, Enter or a double click takes the focused text.
class HistoryWindow : public Window {
public:
    HistoryWindow(const Rect& bounds, const std::vector<Cp437Text>& items)
        : Window(bounds, "", wnNoNumber, WindowPalette::Cyan) {
        flags_ = wfClose;
        state_ &= static_cast<std::uint16_t>(~sfShadow);
        auto* bar = add<ScrollBar>(Rect(width() - 1, 1, width(), height() - 1));
        list_ = add<ListBox>(Rect(1, 1, width() - 1, height() - 1), 1, bar);
        list_->newList(items);
        list_->select();
    }
    void handleEvent(Event& event) override {
        // The base class goes first; the tests below see what it has left uncleared.
        Window::handleEvent(event);
        if (event.isKey(kb::kEnter) || event.isBroadcast(cmListItemSelected)) {
            endModal(cmOK);
            clearEvent(event);
        } else if (event.isKey(kb::kEsc) || event.isCommand(cmCancel) ||
                   (event.what == evMouseDown && !containsMouse(event))) {
            endModal(cmCancel);
            clearEvent(event);
        }
    }
    // Unhandled keys in the list close nothing; they beep like everywhere else.
    ListBox* list_ = nullptr;
};
}  // namespace

History::History(const Rect& bounds, InputLine* link, HistoryStore& store, std::uint8_t historyId)
    : View(bounds), link_(link), store_(store), id_(historyId) {
    // The focus is in link_ and not in this button, so Down gets here through post-processing,
    // after the focused view has left it.
    options_ |= ofPostProcess;
    eventMask_ |= evBroadcast;
}

void History::draw() {
    DrawBuffer b;
    b.moveChar(0, 0xDE, getColor(dc::kHistorySides), 1);
    b.moveChar(1, 0x19, getColor(dc::kHistoryArrow), 1);
    b.moveChar(2, 0xDD, getColor(dc::kHistorySides), 1);
    writeLine(0, 0, width(), 1, b);
}

void History::record() {
    if (link_) store_.add(id_, link_->text());
}

void History::open() {
    Application* app = application();
    if (!app || !link_ || !link_->focus()) return;
    record();
    const std::vector<Cp437Text>& items = store_.items(id_);
    // Under the input line, as wide as it plus the button, inside the owner.
    Rect r = link_->getBounds();
    r.b.x = getBounds().b.x + 1;
    r.a.x -= 1;
    r.a.y += 1;
    // Up to seven texts plus two frame rows: 3 texts give a height of 5, 20 give 9.
    r.b.y = r.a.y + std::min<int>(7, static_cast<int>(items.size())) + 2;
    if (owner_) {
        // The far negative corner leaves the left and top alone, so this cuts at the owner's right
        // and bottom edges. Fewer than 3 rows would leave no room for a text inside the frame.
        r = r.intersected(Rect(-1000, -1000, owner_->width(), owner_->height()));
        if (r.height() < 3) r.b.y = r.a.y + 3;
    }
    HistoryWindow window(r, items);
    const CommandId c = owner_->execView(window);
    // An empty choice, as from an empty list, leaves the line as it was.
    if (c == cmOK && !window.list_->focusedText().empty()) {
        link_->setText(window.list_->focusedText());
        link_->selectAll(true);
    }
    link_->drawView();
}

void History::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evMouseDown ||
        (event.what == evKeyDown && event.key.code == kb::kDown && link_ && link_->getState(sfFocused))) {
        clearEvent(event);
        open();
    } else if (event.what == evBroadcast) {
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link_) ||
            event.message.command == cmRecordHistory)
            record();
    }
}

}  // namespace snibox::ui
