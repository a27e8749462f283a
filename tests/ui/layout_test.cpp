// Views that follow their owner keep their layout through a shrink below what they can
// take and a growth back.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/headless/headless_session.h"
#include "ui/scroll_bar.h"
#include "ui/window.h"

using namespace snibox::ui;

namespace {

TEST(Layout, ShrinkingBelowTheLimitsAndBackRestoresEveryView) {
    HeadlessSession ui;
    auto& app = ui.own<Application>(ui.backend());
    auto* window = app.desktop()->add<Window>(app.desktop()->getExtent(), "Voll");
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

}  // namespace
