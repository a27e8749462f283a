/*
 * Turns the constant tables of the menu definitions into the view layer's own menu and status
 * objects, passing the texts through dosText; both builders walk their table in order, so a row's
 * place there is its place in the result.
 */
#include "shell/menu_building.h"

#include "platform/codepage437.h"
#include "shell/menu_definitions.h"

namespace snibox::shell {

ui::Menu buildMenuBar() {
    ui::Menu bar;
    for (const SubmenuSpec& sub : menuBarDefinition()) {
        std::vector<ui::MenuItem> items;
        for (const MenuItemSpec& item : sub.items) {
            // A row written as {} has an empty text and ends up here; its other fields are not
            // carried over.
            if (item.text.empty())
                items.push_back(ui::menuSeparator());
            else
                items.push_back(
                    ui::menuItem(dosText(item.text), dosText(item.keyText), item.command, item.key, item.helpContext));
        }
        bar.items.push_back(ui::subMenu(dosText(sub.text), sub.helpContext, std::move(items)));
    }
    return bar;
}

std::vector<ui::StatusDef> buildStatusLine() {
    std::vector<ui::StatusDef> defs;
    for (const StatusDefinitionSpec& definition : statusLineDefinition()) {
        ui::StatusDef def;
        def.minCtx = definition.firstContext;
        def.maxCtx = definition.lastContext;
        for (const StatusItemSpec& item : definition.items)
            def.items.push_back({dosText(item.text), item.key, item.command});
        defs.push_back(std::move(def));
    }
    return defs;
}

}  // namespace snibox::shell
