#pragma once
// What a menu holds: items with a text ("~B~eenden"), the key text shown at the right
// ("Alt+X"), the command, the key bound to it, a help context; separators; submenus.
#include <memory>
#include <vector>

#include "platform/codepage437.h"
#include "ui/event.h"

namespace snibox::ui {

struct Menu;

struct MenuItem {
    Cp437Text text;  // with a "~" pair; empty for a separator
    Cp437Text keyText;
    CommandId command = 0;
    kb::KeyCode key = kb::kNoKey;
    std::uint16_t helpCtx = 0;
    std::shared_ptr<Menu> submenu;

    bool isSeparator() const { return text.empty() && !submenu; }
};

struct Menu {
    std::vector<MenuItem> items;
    int defaultIndex = 0;  // the item highlighted when the menu opens
};

// Builders, so that menus read like their table.
inline MenuItem menuItem(Cp437View text, Cp437View keyText, CommandId command, kb::KeyCode key,
                         std::uint16_t helpCtx = 0) {
    MenuItem i;
    i.text = Cp437Text(text);
    i.keyText = Cp437Text(keyText);
    i.command = command;
    i.key = key;
    i.helpCtx = helpCtx;
    return i;
}
inline MenuItem menuSeparator() { return MenuItem{}; }
inline MenuItem subMenu(Cp437View text, std::uint16_t helpCtx, std::vector<MenuItem> items,
                        kb::KeyCode key = kb::kNoKey) {
    MenuItem i;
    i.text = Cp437Text(text);
    i.helpCtx = helpCtx;
    i.key = key;
    i.submenu = std::make_shared<Menu>();
    i.submenu->items = std::move(items);
    return i;
}

}  // namespace snibox::ui
