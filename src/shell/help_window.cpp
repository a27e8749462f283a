/*
 * Builds the help text as plain UTF-8 lines from the status line and menu tables, then shows it in
 * a modal list window. helpLines does the gathering and gets the enabled test as a function, so it
 * needs no running application; showHelp supplies the focused context and the real command states,
 * converts the lines to the code page and runs the dialog.
 */
#include "shell/help_window.h"

#include "platform/codepage437.h"
#include "shell/menu_definitions.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"

namespace snibox::shell {

namespace {

// Keys that terminals keep for themselves, and what to press instead.
constexpr std::string_view kTerminalHints[] = {
    "Shift+Einf, Shift+Alt+Einf  xterm fügt damit seine Auswahl ein: Menü Texteditor",
    "Shift+Bild auf/ab           xterm blättert zurück: Bild auf/ab, markieren mit Shift+Pfeil",
    "Alt+Buchstabe               xterm: metaSendsEscape: true, oder Esc und dann der Buchstabe",
    "grau + - * /                ohne Anwendungs-Ziffernblock: Menü Eintrag",
    "F11                         von manchen Oberflächen belegt: Menü Archiv, Änderungen sichern",
};

// The menus' texts as the help lists them (UTF-8, as the definitions hold them).
std::string withoutTildes(std::string_view text) {
    std::string plain(text);
    std::erase(plain, '~');
    return plain;
}

// Pads the key to 16 places between a two-blank indent and one parting blank; a longer key is kept
// whole and pushes its text to the right.
std::string keyColumn(std::string_view key) {
    std::string k(key);
    if (k.size() < 16) k.resize(16, ' ');
    return "  " + k + " ";
}

// "~Alt+X~ Feierabend": the key between the tildes, then its text.
std::string statusLine(std::string_view text) {
    const std::size_t open = text.find('~');
    // Without a first tilde, close becomes npos as well, so the one test below covers both no
    // tilde and a single one; such a text is only indented. "~Alt+X~ Feierabend" gives open 0 and
    // close 6, thus the key "Alt+X" and the rest "Feierabend" once its blank is trimmed.
    const std::size_t close = open == std::string_view::npos ? open : text.find('~', open + 1);
    if (close == std::string_view::npos) return "  " + std::string(text);
    std::string rest(text.substr(close + 1));
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    return keyColumn(text.substr(open + 1, close - open - 1)) + rest;
}

}  // namespace

std::vector<std::string> helpLines(std::uint16_t helpContext, const std::function<bool(ui::CommandId)>& enabled) {
    std::vector<std::string> lines{"Tasten hier:"};
    for (const StatusDefinitionSpec& d : statusLineDefinition()) {
        if (helpContext < d.firstContext || helpContext > d.lastContext) continue;
        for (const StatusItemSpec& item : d.items)
            if (!item.text.empty()) lines.push_back(statusLine(item.text));
        // The first definition whose range holds the context wins, both ends included; later ones
        // that overlap it are not listed.
        break;
    }
    lines.push_back("  F10              Menüleiste");
    for (const SubmenuSpec& menu : menuBarDefinition()) {
        // Items are collected before the heading is written, so a menu with no enabled command
        // leaves neither a heading nor a blank line.
        std::vector<std::string> items;
        for (const MenuItemSpec& item : menu.items) {
            if (item.text.empty() || !enabled(item.command)) continue;
            items.push_back(keyColumn(item.keyText) + withoutTildes(item.text));
        }
        if (items.empty()) continue;
        lines.push_back("");
        lines.push_back("Menü " + withoutTildes(menu.text) + ":");
        lines.insert(lines.end(), items.begin(), items.end());
    }
    lines.push_back("");
    lines.push_back("Im Terminal:");
    for (std::string_view hint : kTerminalHints) lines.push_back("  " + std::string(hint));
    return lines;
}

void showHelp(ProgramContext& context, const ui::Event&) {
    ui::Application& app = context.app();
    auto enabled = [&app](ui::CommandId command) { return app.commandEnabled(command); };
    std::vector<Cp437Text> lines;
    // The context and command states are read before the dialog runs, while the focus is still on
    // the view that help was asked for.
    for (const std::string& line : helpLines(app.focusedHelpCtx(), enabled)) lines.push_back(dosText(line));

    ui::Dialog window(ui::Rect(0, 0, 90, 24), dosText("Hilfe"));
    window.setOption(ui::ofCentered, true);
    auto* bar = window.add<ui::ScrollBar>(ui::Rect(87, 1, 88, 23));
    auto* list = window.add<ui::ListBox>(ui::Rect(2, 1, 87, 23), 1, bar);
    list->newList(std::move(lines));
    list->select();
    app.execView(window);
}

}  // namespace snibox::shell
