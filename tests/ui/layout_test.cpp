// Views that follow their owner keep their layout through a shrink below what they can
// take and a growth back.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/headless/headless_session.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/window.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;

namespace {

TEST(Layout, ShrinkingBelowTheLimitsAndBackRestoresEveryView) {
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    auto* window = app.desktop()->add<Window>(app.desktop()->getExtent(), "Voll"_cp437);
    window->setOption(ofFullDesktop, true);
    window->setGrowMode(gfGrowHiX | gfGrowHiY);
    auto* bar = window->add<ScrollBar>(Rect(90, 2, 91, 21));
    bar->setGrowMode(gfGrowLoX | gfGrowHiX | gfGrowHiY);
    auto* bottom = window->add<ScrollBar>(Rect(3, 22, 45, 23));
    bottom->setGrowMode(gfGrowLoY | gfGrowHiY);
    ui.run(app);
    const Rect barBefore = bar->getBounds(), bottomBefore = bottom->getBounds(), windowBefore = window->getBounds();
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{20, 6}, {1, 1}, {150, 50}, {94, 28}}) ui.resize(w, h);
    EXPECT_EQ(window->getBounds(), windowBefore);
    EXPECT_EQ(bar->getBounds(), barBefore);
    EXPECT_EQ(bottom->getBounds(), bottomBefore);
    ui.press("Alt+X");
}

TEST(Layout, AWindowBuiltForTheLayoutsGetsItsPartsOnASmallScreenAndBackWhenItGrows) {
    // Built at its bounds on the 94 x 26 desktop while the desktop is 80 x 24 (no menu
    // bar and status line here): the desktop fits it, views that follow an edge stay inside, views that stick out stop at the
    // frame, and every resize lays it out again from those bounds.
    HeadlessSession ui(80, 24);
    auto& app = ui.own<Application>(ui.backend());
    auto window = std::make_unique<Window>(Rect(0, 6, 94, 26), "Regeln"_cp437);
    window->setGrowMode(gfGrowHiX | gfGrowHiY);
    auto* bar = window->add<ScrollBar>(Rect(90, 2, 91, 17));
    auto* legend = window->add<StaticText>(Rect(3, 18, 91, 19), Cp437Text(88, 'L'));
    legend->setGrowMode(gfGrowLoY | gfGrowHiY);
    Window* placed = app.desktop()->insertLaidOut(std::move(window));
    ui.run(app);
    EXPECT_EQ(placed->getBounds(), Rect(0, 6, 80, 24));
    EXPECT_EQ(bar->getBounds(), Rect(76, 2, 77, 15));
    EXPECT_EQ(legend->getBounds(), Rect(3, 16, 83, 17));  // no wider than the window
    // The legend stops where the frame begins.
    EXPECT_EQ(ui.text(76, 22, 4), "LLL\u2551");
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{40, 10}, {120, 40}, {94, 28}}) ui.resize(w, h);
    EXPECT_EQ(placed->getBounds(), Rect(0, 6, 94, 28));
    EXPECT_EQ(bar->getBounds(), Rect(90, 2, 91, 19));
    EXPECT_EQ(legend->getBounds(), Rect(3, 20, 91, 21));
    EXPECT_EQ(ui.text(90, 26, 4), "L  \u2551");
    // Placed again from other bounds (as the viewer's text window in editor mode).
    app.desktop()->layOut(*placed, kLayoutDesktopExtent);
    ui.resize(80, 24);
    EXPECT_EQ(placed->getBounds(), Rect(0, 0, 80, 24));
    ui.press("Alt+X");
}

}  // namespace
