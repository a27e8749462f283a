/*
 * Shows the key items and the hint for the current help context, and turns their keys and clicks
 * into command events. update() compares the focused context with ctx_ and calls setContext() on a
 * change, which fetches the hint and redraws. currentDef() picks the items that drawing, key
 * handling and hit testing work on. pressed_ points into defs_, which keeps its contents after
 * construction.
 */
#include "ui/status_line.h"

#include <array>

#include "ui/application.h"
#include "ui/hot_key.h"

namespace snibox::ui {

namespace {
constexpr std::array<std::uint8_t, 6> kStatusPalette = {2, 3, 4, 5, 6, 7};
// These are 1-based positions in the six entries of kStatusPalette, so the two must change
// together.
enum : std::uint8_t { cNormal = 1, cDisabled = 2, cHot = 3, cSelected = 4, cSelectedDisabled = 5, cSelectedHot = 6 };
}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs, HintFunction hint)
    : View(bounds), defs_(std::move(defs)), hint_(std::move(hint)) {
    // Keys and clicks reach it before the view tree (Application::getEvent).
    eventMask_ |= evBroadcast;
    growMode_ = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

PaletteView StatusLine::getPalette() const { return kStatusPalette; }

const StatusDef* StatusLine::currentDef() const {
    // Both limits are inclusive and the first match wins, so a narrow range has to stand before a
    // wide one that covers it.
    for (const StatusDef& d : defs_)
        if (ctx_ >= d.minCtx && ctx_ <= d.maxCtx) return &d;
    return nullptr;
}

void StatusLine::draw() {
    DrawBuffer b;
    b.moveChar(0, ' ', getColor(cNormal), width());
    int x = 1;
    if (const StatusDef* def = currentDef()) {
        for (const StatusItem& item : def->items) {
            if (item.text.empty()) continue;
            const bool enabled = commandEnabled(item.command);
            const bool down = pressed_ == &item;
            const std::uint8_t attr =
                getColor(down ? (enabled ? cSelected : cSelectedDisabled) : (enabled ? cNormal : cDisabled));
            const std::uint8_t hot =
                getColor(down ? (enabled ? cSelectedHot : cSelectedDisabled) : (enabled ? cHot : cDisabled));
            // An item takes its text plus a blank on either side. itemAt() repeats this sum, so a
            // change of spacing must be made in both: an item 7 cells wide covers columns 0 to 8
            // and the next starts at 9.
            const int w = cstrLen(item.text);
            b.moveChar(x - 1, ' ', attr, w + 2);
            b.moveCStr(x, item.text, attr, hot);
            x += w + 2;
        }
    }
    if (!shownHint_.empty() && x < width()) {
        // After at least one item, x is one past the last item's right blank, so the separator
        // starts at x - 1 and the hint moves one cell on.
        if (x > 1) {
            b.moveStr(x - 1, Cp437View(std::string_view("\xB3 ")), getColor(cNormal));
            x += 1;
        }
        b.moveStr(x, shownHint_.substr(0, static_cast<std::size_t>(std::max(0, width() - x))), getColor(cNormal));
    }
    writeLine(0, 0, width(), 1, b);
}

const StatusItem* StatusLine::itemAt(int px) const {
    const StatusDef* def = currentDef();
    if (!def) return nullptr;
    int x = 0;
    for (const StatusItem& item : def->items) {
        if (item.text.empty()) continue;
        const int w = cstrLen(item.text) + 2;
        if (px >= x && px < x + w) return &item;
        x += w;
    }
    return nullptr;
}

void StatusLine::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
        case evKeyDown: {
            const StatusDef* def = currentDef();
            if (!def) return;
            for (const StatusItem& item : def->items)
                if (item.key != kb::kNoKey && item.key == event.key.code) {
                    if (!commandEnabled(item.command)) return;  // a disabled command's key does nothing
                    // Read first, because the next assignment replaces the whole event.
                    const std::uint8_t modifiers = event.key.modifiers;
                    event = Event::command(item.command);
                    event.key.modifiers = modifiers;
                    return;
                }
            break;
        }
        case evMouseDown: {
            const StatusItem* hit = nullptr;
            // The body runs before the first wait, so the press itself highlights an item. Moving
            // off the items sets hit to null, and letting go there runs no command.
            do {
                hit = containsMouse(event) ? itemAt(makeLocal(event.mouse.where).x) : nullptr;
                if (pressed_ != hit) {
                    pressed_ = hit;
                    drawView();
                }
            } while (mouseEvent(event, evMouseMove));
            pressed_ = nullptr;
            drawView();
            if (hit && commandEnabled(hit->command))
                event = Event::command(hit->command);
            else
                clearEvent(event);
            break;
        }
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) drawView();
            break;
        default: break;
    }
}

void StatusLine::update() {
    const Application* app = application();
    if (!app) return;
    const std::uint16_t ctx = app->focusedHelpCtx();
    // ctx_ starts at 0, so without known_ a first context of 0 would look unchanged and its hint
    // would not be fetched.
    if (!known_ || ctx != ctx_) setContext(ctx);
}

void StatusLine::setContext(std::uint16_t ctx) {
    ctx_ = ctx;
    known_ = true;
    shownHint_ = hint_ ? hint_(ctx) : Cp437Text();
    drawView();
}

}  // namespace snibox::ui
