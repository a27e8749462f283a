// F1 opens "Hilfe" for the active view: the keys of its status line, the commands its
// menus offer now with their keys (read from the same tables), and the terminal hints;
// Esc closes it. The status line offers "F1 Hilfe".
#include "shell/shell_test_support.h"

#include "shell/help_window.h"
#include "shell/menu_definitions.h"
#include "ui/hot_key.h"

namespace snibox {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramFixture;

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(HelpWindow, ListsEveryEnabledMenuItemWithItsKeyTextAndNoDisabledOne) {
    const auto enabledAll = [](ui::CommandId) { return true; };
    const std::string all = joined(shell::helpLines(0x5000, enabledAll));
    for (const shell::SubmenuSpec& menu : shell::menuBarDefinition()) {
        for (const shell::MenuItemSpec& item : menu.items) {
            if (item.text.empty()) continue;
            std::string shown(item.text);  // the menus' texts are UTF-8 in the definitions
            std::erase(shown, '~');
            EXPECT_THAT(all, HasSubstr(shown)) << item.text;
            if (!item.keyText.empty()) {
                EXPECT_THAT(all, HasSubstr(std::string(item.keyText)));
            }
        }
    }
    const std::string none = joined(shell::helpLines(0x5000, [](ui::CommandId) { return false; }));
    EXPECT_THAT(none, Not(HasSubstr("Menü Archiv:")));
    EXPECT_THAT(all, HasSubstr("Menü Archiv:"));
    EXPECT_THAT(none, HasSubstr("Feierabend"));  // the status line's keys stay
    EXPECT_THAT(none, HasSubstr("Im Terminal:"));
}

TEST(HelpWindow, F1ShowsTheActiveViewsKeysAndEscClosesIt) {
    ProgramFixture f;
    f.makeArchive("TEST.SWG", {"program A;\r\n", "program B;\r\n"});
    f.startWithFirstArchive();
    EXPECT_THAT(f.ui.line(f.ui.height() - 1), HasSubstr("F1 Hilfe"));
    const std::string list = f.screen();
    f.ui.press("F1");
    EXPECT_THAT(f.screen(), HasSubstr("Hilfe"));
    EXPECT_THAT(f.screen(), HasSubstr("F4"));
    EXPECT_THAT(f.screen(), HasSubstr("Einsehen"));
    f.ui.press("Esc");
    EXPECT_EQ(f.screen(), list);

    f.ui.press("Enter F3");  // the editor: its status line's keys
    f.ui.press("F1");
    EXPECT_THAT(f.screen(), HasSubstr("Betrachtermodus"));
    f.ui.press("End");  // the list scrolls to the terminal hints
    EXPECT_THAT(f.screen(), HasSubstr("metaSendsEscape"));
    f.ui.press("Esc");
    EXPECT_THAT(f.screen(), Not(HasSubstr("metaSendsEscape")));
}

}  // namespace
}  // namespace snibox
