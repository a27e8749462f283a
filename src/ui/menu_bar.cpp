/*
 * Runs the menu as nested loops that fetch events themselves until a result is known. handleEvent
 * starts them: runFromTitles only moves the highlight along the titles, run opens the box of the
 * current title, and runBox handles one box and calls itself for submenus. Each box answers with a
 * BoxResult, from which run takes the next title or ends. The chosen command comes back by
 * reference and is sent only after the bar has stopped running. Keys bound to items skip all this
 * and turn into commands through findKey.
 */
#include "ui/menu_bar.h"

#include <array>

#include "ui/application.h"
#include "ui/hot_key.h"
#include "ui/menu_box.h"

namespace snibox::ui {

namespace {
constexpr std::array<std::uint8_t, 6> kMenuPalette = {2, 3, 4, 5, 6, 7};
// Positions in kMenuPalette counted from 1: cSelected, 4, stands for its fourth entry, 5.
enum : std::uint8_t { cNormal = 1, cDisabled = 2, cHot = 3, cSelected = 4, cSelectedDisabled = 5, cSelectedHot = 6 };

// What ends the run of a box.
enum BoxResult : int {
    // The value 0 is left out on purpose of use: in runBox it means that nothing is decided and
    // the loop goes on.
    kChosen = 1,   // an item was chosen
    kClose = 2,    // the whole menu closes
    kLeft = 3,     // go to the title on the left
    kRight = 4,    // ... on the right
    kBack = 5,     // close this box only (back to the box above)
    // Must stay above all other results, because run takes everything from here up as a title: 102
    // is title 2, counted from 0.
    kTitle = 100,  // kTitle + n: change to title n (mouse or letter)
};

// The first item whose hot letter the key selects.
int itemForKey(const Menu& menu, kb::KeyCode code) {
    // The last argument lets the plain letter count as well as the Alt form, since an open menu
    // has the keyboard to itself.
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (matchesHotKey(hotLetter(menu.items[i].text), code, true)) return static_cast<int>(i);
    return -1;
}
}  // namespace

MenuBar::MenuBar(const Rect& bounds, Menu menu) : View(bounds), menu_(std::move(menu)) {
    // Asks for keys before the focused view gets them, so that F10, title letters and item keys
    // work wherever the focus is.
    options_ |= ofPreProcess;
    eventMask_ |= evBroadcast;
    growMode_ = gfGrowHiX;
}

MenuBar::~MenuBar() = default;

PaletteView MenuBar::getPalette() const { return kMenuPalette; }

// While a menu runs, the help context follows the highlighted title or item.
std::uint16_t MenuBar::getHelpCtx() const { return running_ ? itemHelp_ : helpCtx_; }

int MenuBar::titleX(int title) const {
    // Each title takes its text and a blank on both sides. Titles of 4 and 6 characters put the
    // text of the first three at 1, 7 and 15; the highlight begins one cell earlier.
    int x = 1;
    for (int i = 0; i < title && i < static_cast<int>(menu_.items.size()); ++i)
        x += cstrLen(menu_.items[static_cast<std::size_t>(i)].text) + 2;
    return x;
}

int MenuBar::titleAt(Point global) const {
    if (!mouseInView(global)) return -1;
    const int px = makeLocal(global).x;
    for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
        // The blanks around the text belong to the title, so neighbouring titles meet without a
        // gap between them.
        const int x = titleX(i) - 1;
        const int w = cstrLen(menu_.items[static_cast<std::size_t>(i)].text) + 2;
        if (px >= x && px < x + w) return i;
    }
    return -1;
}

void MenuBar::draw() {
    DrawBuffer b;
    b.moveChar(0, ' ', getColor(cNormal), width());
    for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
        const MenuItem& item = menu_.items[static_cast<std::size_t>(i)];
        // A title with a submenu counts as enabled even if all the items in it are disabled.
        const bool enabled = item.submenu || commandEnabled(item.command);
        const bool selected = running_ && i == currentTitle_;
        const std::uint8_t attr =
            getColor(selected ? (enabled ? cSelected : cSelectedDisabled) : (enabled ? cNormal : cDisabled));
        const std::uint8_t hot =
            getColor(selected ? (enabled ? cSelectedHot : cSelectedDisabled) : (enabled ? cHot : cDisabled));
        const int x = titleX(i);
        b.moveChar(x - 1, ' ', attr, cstrLen(item.text) + 2);
        b.moveCStr(x, item.text, attr, hot);
    }
    writeLine(0, 0, width(), 1, b);
}

const MenuItem* MenuBar::findKey(const Menu& menu, kb::KeyCode code) const {
    // Searches submenus in place, so the first match in reading order wins. Disabled items are
    // found too, and the caller has to check the command. The pointer leads into the menu itself
    // and is valid only while its items stay unchanged.
    for (const MenuItem& item : menu.items) {
        if (item.submenu) {
            if (const MenuItem* found = findKey(*item.submenu, code)) return found;
        } else if (!item.isSeparator() && item.key != kb::kNoKey && item.key == code) {
            return &item;
        }
    }
    return nullptr;
}

int MenuBar::findTitleByLetter(kb::KeyCode code) const {
    // Only the Alt form counts here; plain letters belong to the focused view unless the titles
    // are highlighted.
    for (std::size_t i = 0; i < menu_.items.size(); ++i)
        if (matchesHotKey(hotLetter(menu_.items[i].text), code, false)) return static_cast<int>(i);
    return -1;
}

void MenuBar::setCurrentTitle(int title) {
    currentTitle_ = title;
    // With -1, for no title, the help context keeps its old value, which getHelpCtx ignores once
    // running_ is false.
    if (title >= 0 && title < static_cast<int>(menu_.items.size()))
        itemHelp_ = menu_.items[static_cast<std::size_t>(title)].helpCtx;
    drawView();
}

void MenuBar::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
        case evKeyDown: {
            if (event.key.code == kb::kF10) {
                clearEvent(event);
                runFromTitles();
                return;
            }
            // Title letters go before item keys, so a title wins if both use the same code.
            const int title = findTitleByLetter(event.key.code);
            if (title >= 0) {
                clearEvent(event);
                run(title);
                return;
            }
            if (const MenuItem* item = findKey(menu_, event.key.code)) {
                if (!commandEnabled(item->command)) return;  // a disabled item's key does nothing
                // The event is rewritten in place as the item's command, which replaces its
                // contents; the modifiers are saved first and put back so that the command's
                // receiver can still read them.
                const std::uint8_t modifiers = event.key.modifiers;
                event = Event::command(item->command);
                event.key.modifiers = modifiers;
            }
            break;
        }
        case evCommand:
            if (event.message.command == cmMenu) {
                clearEvent(event);
                runFromTitles();
            }
            break;
        case evMouseDown: {
            const int title = titleAt(event.mouse.where);
            // A click on the bar is used up even if it hits no title.
            clearEvent(event);
            if (title >= 0) run(title);
            break;
        }
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) drawView();
            break;
        default: break;
    }
}

void MenuBar::runFromTitles() {
    const int n = static_cast<int>(menu_.items.size());
    // The loop needs an application, and the wrap-around below divides by the number of titles.
    if (!application() || n == 0) return;
    running_ = true;
    int t = 0;
    int open = -1;
    while (open < 0) {
        setCurrentTitle(t);
        Event e;
        getEvent(e);
        if (e.what == evKeyDown) {
            const kb::KeyCode code = e.key.code;
            // Adding n - 1 instead of subtracting 1 keeps the number from going negative: with 5
            // titles, Left from 0 gives 4.
            if (code == kb::kLeft)
                t = (t + n - 1) % n;
            else if (code == kb::kRight)
                t = (t + 1) % n;
            else if (code == kb::kHome)
                t = 0;
            else if (code == kb::kEnd)
                t = n - 1;
            else if (code == kb::kEnter || code == kb::kDown)
                open = t;
            else if (code == kb::kEsc || code == kb::kF10)
                break;
            else if (const int byLetter = findTitleByLetter(code); byLetter >= 0)
                open = byLetter;
            else if (const int plain = titleForPlainLetter(code); plain >= 0)
                open = plain;
        } else if (e.what == evMouseDown) {
            const int clicked = titleAt(e.mouse.where);
            if (clicked >= 0)
                open = clicked;
            else {
                // A click elsewhere ends the highlight and is handed back, so that it still
                // reaches what was clicked.
                putEvent(e);
                break;
            }
        } else if (e.what == evCommand) {
            // A status-line key while the titles are highlighted: leave and let it act.
            putEvent(e);
            break;
        }
    }
    running_ = false;
    setCurrentTitle(-1);
    // The box is opened only after this loop has ended and its highlight is gone; run sets
    // running_ again for itself.
    if (open >= 0) run(open);
}

int MenuBar::titleForPlainLetter(kb::KeyCode code) const {
    for (std::size_t i = 0; i < menu_.items.size(); ++i)
        if (matchesHotKey(hotLetter(menu_.items[i].text), code, true)) return static_cast<int>(i);
    return -1;
}

// Returns the chosen command, or 0 if there is none. With sendCommand false the command is only
// returned and the caller deals with it.
CommandId MenuBar::run(int title, bool sendCommand) {
    Application* app = application();
    const int n = static_cast<int>(menu_.items.size());
    if (!app || n == 0) return 0;
    running_ = true;
    CommandId chosen = 0;
    // A title number out of range starts at the nearest title.
    int t = std::clamp(title, 0, n - 1);
    for (;;) {
        setCurrentTitle(t);
        const MenuItem& titleItem = menu_.items[static_cast<std::size_t>(t)];
        int result = kClose;
        Event mouse;
        if (titleItem.submenu) {
            // The box hangs one row below the bar, its left edge in line with the title's
            // highlight.
            result = runBox(*titleItem.submenu, Point{titleX(t) - 1, origin_.y + 1}, 0, chosen, mouse);
        } else {
            // A title without a submenu is an item of its own.
            if (commandEnabled(titleItem.command)) chosen = titleItem.command;
            result = kChosen;
        }
        if (result == kLeft)
            t = (t + n - 1) % n;
        else if (result == kRight)
            t = (t + 1) % n;
        else if (result >= kTitle)
            t = result - kTitle;
        else
            break;
    }
    running_ = false;
    setCurrentTitle(-1);
    // Sent after the bar has been reset, so the command is handled with the menu closed.
    if (chosen && sendCommand) putEvent(Event::command(chosen));
    return chosen;
}

int MenuBar::runBox(const Menu& menu, Point topLeft, int depth, CommandId& chosen, Event& pendingMouse) {
    Application* app = application();
    // The box is a local object inserted into the application, so each way out has to pass the
    // remove call at the end. That is why the loop sets result instead of returning.
    MenuBox box(topLeft, menu, app->size());
    app->insertView(&box);
    auto help = [&] {
        const int i = box.currentItem();
        if (i >= 0 && i < static_cast<int>(menu.items.size()))
            itemHelp_ = menu.items[static_cast<std::size_t>(i)].helpCtx;
    };
    // Chooses item i: opens its submenu, or takes its command if enabled.
    auto choose = [&](int i) -> int {
        // Returning 0 for no item, a separator or a disabled item keeps the box open.
        if (i < 0) return 0;
        const MenuItem& item = menu.items[static_cast<std::size_t>(i)];
        if (item.isSeparator()) return 0;
        if (item.submenu) {
            // The submenu starts beside its item and overlaps this box by two cells: for a box at
            // (10, 1) with width 20, item 2 opens at (28, 4).
            const int r = runBox(*item.submenu,
                                 Point{box.origin().x + box.width() - 2, box.origin().y + i + 1},
                                 depth + 1,
                                 chosen,
                                 pendingMouse);
            // The submenu has changed the help context, so it is set back to this box's item.
            help();
            // kBack ends the submenu only and this box goes on. Other results pass up through all
            // levels, so a choice or F10 deep down closes everything.
            return r == kBack ? 0 : r;
        }
        if (!commandEnabled(item.command)) return 0;
        chosen = item.command;
        return kChosen;
    };
    // Set once the mouse has been on an item. Until then a release outside does not close the box,
    // so the click that opened the menu can be let go on its title.
    bool mouseTookPart = false;
    int result = 0;
    while (result == 0) {
        help();
        Event e;
        getEvent(e);
        switch (e.what) {
            case evKeyDown: {
                const kb::KeyCode code = e.key.code;
                if (code == kb::kUp)
                    box.moveHighlight(-1);
                else if (code == kb::kDown)
                    box.moveHighlight(1);
                else if (code == kb::kHome) {
                    // Home steps forward from the last item and End back from the first. This
                    // relies on moveHighlight going round at the ends, and lets it settle which
                    // item may be highlighted.
                    box.setCurrentItem(static_cast<int>(menu.items.size()) - 1);
                    box.moveHighlight(1);
                } else if (code == kb::kEnd) {
                    box.setCurrentItem(0);
                    box.moveHighlight(-1);
                } else if (code == kb::kLeft)
                    result = depth > 0 ? kBack : kLeft;
                else if (code == kb::kRight) {
                    // Right opens a submenu if the item has one, and otherwise moves to the next
                    // title, from a nested box too.
                    const int i = box.currentItem();
                    if (i >= 0 && menu.items[static_cast<std::size_t>(i)].submenu)
                        result = choose(i);
                    else
                        result = kRight;
                } else if (code == kb::kEsc)
                    result = depth > 0 ? kBack : kClose;
                else if (code == kb::kF10)
                    result = kClose;
                else if (code == kb::kEnter)
                    result = choose(box.currentItem());
                else {
                    const int i = itemForKey(menu, code);
                    if (i >= 0) {
                        box.setCurrentItem(i);
                        result = choose(i);
                    } else if (depth == 0 && kb::altKeyLetter(code)) {
                        // Alt with another title's letter changes to that title, but only from the
                        // outermost box; the current title's letter leaves the box as it is.
                        const int t = findTitleByLetter(code);
                        if (t >= 0 && t != currentTitle_) result = kTitle + t;
                    }
                }
                break;
            }
            case evCommand:
                // A status-line key while the menu is open: close the menu and let it act.
                putEvent(e);
                // Passed up unchanged by choose, so nested boxes close as well.
                result = kClose;
                break;
            case evMouseDown:
            case evMouseMove:
            case evMouseAuto:
            case evMouseUp: {
                const int i = box.itemAt(e.mouse.where);
                const int t = titleAt(e.mouse.where);
                if (i >= 0) {
                    mouseTookPart = true;
                    box.setCurrentItem(i);
                    // Pressing and dragging only move the highlight; the release chooses. One
                    // press can thus open a title, slide to an item and pick it.
                    if (e.what == evMouseUp) result = choose(i);
                } else if (t >= 0 && depth == 0) {
                    // Moving along the bar with a box open changes titles; a release on a title
                    // does nothing, which leaves a clicked menu open.
                    if (t != currentTitle_ && (e.what != evMouseUp)) result = kTitle + t;
                } else if (box.mouseInView(e.mouse.where)) {
                    // the frame or a separator
                } else if (e.what == evMouseDown) {
                    // A press outside closes a nested box only, and the box above stays; in the
                    // outermost box it ends the menu.
                    result = depth > 0 ? kBack : kClose;
                    pendingMouse = e;
                } else if (e.what == evMouseUp && mouseTookPart) {
                    result = depth > 0 ? kBack : kClose;
                }
                break;
            }
            default: break;
        }
    }
    // Has to happen before the box goes out of scope, or the application would keep a pointer to a
    // dead view.
    app->remove(&box);
    if (result == kBack && depth == 0) result = kClose;
    return result;
}

}  // namespace snibox::ui
