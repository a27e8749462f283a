#pragma once
// The top line with the titles of the submenus. F10 (or cmMenu) highlights the first
// title without opening it (Left and Right move, Enter, Down or the hot letter open,
// Esc or F10 leave), Alt+hot letter opens the menu of that title, a click the one under the mouse. Inside a menu:
// arrows move, Enter or the hot letter (plain or with Alt; the first item with that
// letter answers) chooses, Esc closes, Left and Right change to the neighbouring menu.
// A chosen item sends its command; a disabled item cannot be chosen. The key bound to an
// item sends its command from anywhere in the application while the item is enabled.
#include <optional>

#include "ui/menu.h"
#include "ui/view.h"

namespace snibox::ui {

class MenuBox;

class MenuBar : public View {
public:
    MenuBar(const Rect& bounds, Menu menu);
    ~MenuBar() override;

    void draw() override;
    void handleEvent(Event& event) override;
    PaletteView getPalette() const override;
    std::uint16_t getHelpCtx() const override;

    Menu& menu() { return menu_; }
    // Opens the menu bar with the given title highlighted and runs it until an item is
    // chosen or the menu is left; returns the chosen command or 0. The command is also
    // put into the event queue unless only returned (sendCommand false).
    CommandId run(int title, bool sendCommand = true);
    // The title under a screen position, or -1.
    int titleAt(Point global) const;
    // Is a menu open now (for the status line's hint)?
    bool running() const { return running_; }
    int currentTitle() const { return currentTitle_; }

private:
    struct BoxRun;
    // The item (in any menu) whose key is this, if its command is enabled.
    const MenuItem* findKey(const Menu& menu, kb::KeyCode code) const;
    int findTitleByLetter(kb::KeyCode code) const;
    // The title whose hot letter this plain key is, or -1.
    int titleForPlainLetter(kb::KeyCode code) const;
    // F10: the titles highlighted, until one is opened or the bar is left.
    void runFromTitles();
    int titleX(int title) const;
    void setCurrentTitle(int title);
    // Runs one open box (and the boxes below it); see the .cpp for the results.
    int runBox(const Menu& menu, Point topLeft, int depth, CommandId& chosen, Event& pendingMouse);

    Menu menu_;
    bool running_ = false;
    int currentTitle_ = -1;
    std::uint16_t itemHelp_ = 0;
};

}  // namespace snibox::ui
