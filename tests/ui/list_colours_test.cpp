// A list takes proper colours wherever it stands: in a dialog the dialog's list colours,
// in a plain window the window's text colours, never the error colour.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/headless/headless_session.h"
#include "ui/list_box.h"
#include "ui/palette.h"
#include "ui/scroll_bar.h"
#include "ui/window.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;

namespace {

TEST(ListColours, InWindowsAndDialogsNoErrorColour) {
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    auto* window = app.desktop()->add<Window>(Rect(0, 0, 40, 10), "Fenster"_cp437, 1, WindowPalette::Cyan);
    auto* list = window->add<ListBox>(Rect(1, 1, 30, 8), 1, nullptr);
    list->newList({"eins"_cp437, "zwei"_cp437, "drei"_cp437});
    list->select();
    auto* dialog = app.desktop()->add<Dialog>(Rect(42, 0, 80, 10), "Dialog"_cp437);
    auto* inner = dialog->add<ListBox>(Rect(1, 1, 30, 8), 1, nullptr);
    inner->newList({"vier"_cp437, snibox::dosText("fünf")});
    ui.run(app);
    for (int x : {2, 44}) {
        for (int y : {1, 2, 5}) EXPECT_NE(ui.attr(x, y), kErrorAttr) << x << "," << y;
    }
    // The focused item stands out from the others.
    EXPECT_NE(ui.attr(2, 1), ui.attr(2, 2));
    ui.press("Alt+X");
}

}  // namespace
