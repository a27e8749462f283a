// Event routing in groups: the three phases for keys and commands, broadcasts, the mouse,
// tab order and the focus chain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/group.h"
#include "ui/window.h"

using snibox::Cp437Text;
using snibox::Cp437View;
using snibox::operator""_cp437;
using namespace snibox::ui;

namespace {

// Records what reached it; consumes keys when told to.
class Probe : public View {
public:
    Probe(const Rect& r, std::string name, std::vector<std::string>& log, std::uint16_t options, bool consume = false)
        : View(r), name_(std::move(name)), log_(log), consume_(consume) {
        options_ |= options;
        eventMask_ |= evBroadcast;
    }
    void handleEvent(Event& e) override {
        // The base class goes first, so an event that it clears is not logged.
        View::handleEvent(e);
        if (e.what == evKeyDown || e.what == evBroadcast || e.what == evMouseDown) {
            log_.push_back(name_);
            // Broadcasts are left alone even by a consuming probe, because clearing one would hide
            // it from the views that come after.
            if (consume_ && e.what != evBroadcast) clearEvent(e);
        }
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool consume_;
};

TEST(Routing, KeysGoThroughPreProcessThenFocusedThenPostProcess) {
    std::vector<std::string> log;
    Group g(Rect(0, 0, 40, 10));
    g.setState(sfFocused | sfSelected, true);
    // The views are added in an order unlike the expected one, so the result can only come from
    // the phases. "plain" has neither a phase option nor the focus and must stay out of the log.
    g.add<Probe>(Rect(0, 0, 5, 1), "post", log, ofPostProcess);
    auto* focused = g.add<Probe>(Rect(0, 1, 5, 2), "focused", log, ofSelectable);
    g.add<Probe>(Rect(0, 2, 5, 3), "pre", log, ofPreProcess);
    g.add<Probe>(Rect(0, 3, 5, 4), "plain", log, 0);
    ASSERT_EQ(g.current(), focused);
    log.clear();  // the focus broadcasts of the insertions
    Event e = Event::keyDown(snibox::kb::kF2);
    g.handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));
}

TEST(Routing, AConsumedKeyGoesNoFurther) {
    std::vector<std::string> log;
    Group g(Rect(0, 0, 40, 10));
    g.add<Probe>(Rect(0, 0, 5, 1), "focused", log, ofSelectable, true);
    g.add<Probe>(Rect(0, 1, 5, 2), "post", log, ofPostProcess);
    log.clear();
    Event e = Event::keyDown(snibox::kb::kF2);
    g.handleEvent(e);
    // clearEvent changes the caller's own event, which is how the group sees that it must stop
    // before "post".
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(log, (std::vector<std::string>{"focused"}));
}

TEST(Routing, BroadcastsReachEveryChildAndMouseTheFrontMostUnderIt) {
    std::vector<std::string> log;
    Group g(Rect(0, 0, 40, 10));
    g.add<Probe>(Rect(0, 0, 10, 5), "back", log, 0);
    g.add<Probe>(Rect(5, 0, 15, 5), "front", log, 0);
    g.add<Probe>(Rect(20, 0, 25, 5), "other", log, 0);
    log.clear();
    message(&g, evBroadcast, cmCommandSetChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "front", "other"}));
    log.clear();
    Event click;
    click.what = evMouseDown;
    // Column 7 lies in both "back" (0 to 9) and "front" (5 to 14). The view added later is in
    // front and gets the click alone.
    click.mouse.where = {7, 2};
    g.handleEvent(click);
    EXPECT_EQ(log, (std::vector<std::string>{"front"}));
}

TEST(Routing, TabOrderSkipsViewsThatCannotTakeTheFocusAndWraps) {
    std::vector<std::string> log;
    Window w(Rect(0, 0, 40, 10), "w");
    // The window has no owner to hand it the focus, so the state is set by hand. Without it, a
    // could be current but not focused.
    w.setState(sfFocused | sfSelected, true);
    auto* a = w.add<Probe>(Rect(1, 1, 5, 2), "a", log, ofSelectable);
    w.add<Probe>(Rect(1, 2, 5, 3), "text", log, 0);
    auto* hidden = w.add<Probe>(Rect(1, 3, 5, 4), "hidden", log, ofSelectable);
    auto* disabled = w.add<Probe>(Rect(1, 4, 5, 5), "disabled", log, ofSelectable);
    auto* b = w.add<Probe>(Rect(1, 5, 5, 6), "b", log, ofSelectable);
    hidden->hide();
    disabled->setState(sfDisabled, true);
    ASSERT_EQ(w.current(), a);
    EXPECT_TRUE(a->focused());
    // Between a and b stand three views that are passed over for different reasons: not
    // selectable, hidden and disabled. The second Tab wraps from b to a, and Shift+Tab wraps the
    // other way.
    Event tab = Event::keyDown(snibox::kb::kTab);
    w.handleEvent(tab);
    EXPECT_EQ(w.current(), b);
    EXPECT_TRUE(b->focused());
    EXPECT_FALSE(a->focused());
    // A fresh event for each key press, as the window may have cleared the last one.
    tab = Event::keyDown(snibox::kb::kTab);
    w.handleEvent(tab);
    EXPECT_EQ(w.current(), a);
    Event back = Event::keyDown(snibox::kb::kShiftTab);
    w.handleEvent(back);
    EXPECT_EQ(w.current(), b);
}

TEST(Routing, HelpContextComesFromTheEndOfTheFocusChain) {
    std::vector<std::string> log;
    Group outer(Rect(0, 0, 40, 10));
    outer.setHelpCtx(0x100);
    auto* inner = outer.add<Window>(Rect(0, 0, 20, 8), "w"_cp437);
    inner->setHelpCtx(0x200);
    auto* ctl = inner->add<Probe>(Rect(1, 1, 5, 2), "c", log, ofSelectable);
    // The context nearest the end of the chain wins: the window's 0x200 hides the outer 0x100,
    // until the control gets 0x300.
    EXPECT_EQ(outer.getHelpCtx(), 0x200);  // the control has none of its own
    ctl->setHelpCtx(0x300);
    EXPECT_EQ(outer.getHelpCtx(), 0x300);
}

}  // namespace
