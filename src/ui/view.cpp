/*
 * Gives a rectangular element in a tree of owners its basic behaviour: placement, resizing along
 * with the owner, colours, painting, focus and dragging. Positions are relative to the owner, so
 * screen positions and colours are found by walking up the owner chain. Changes to a view do not
 * paint; they go through drawView, which invalidates the application. Painting happens in paint,
 * which sets the target, position and clip that the write methods need while draw runs. Events and
 * commands go to the application found through the owners, and without one these calls do nothing
 * or fall back to a default.
 */
#include "ui/view.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/group.h"

namespace snibox::ui {

View::View(const Rect& bounds) : origin_(bounds.a), size_{bounds.width(), bounds.height()} {}

// The owner must not keep a pointer to a dead view. The derived parts are already destroyed here,
// so a virtual call on this view during remove reaches View's own version.
View::~View() {
    if (owner_) owner_->remove(this);
}

void View::locate(const Rect& bounds) {
    // Placed on purpose: the layout starts afresh from here.
    layoutRemembered_ = false;
    Point minSize, maxSize;
    sizeLimits(minSize, maxSize);
    Rect r = bounds;
    // The top left corner stays and the size gives way. std::clamp needs its bounds in order, so
    // the upper one is raised to the minimum where necessary: with minimum 16 and maximum 10, a
    // width of 12 becomes 16.
    r.b.x = r.a.x + std::clamp(r.width(), minSize.x, std::max(minSize.x, maxSize.x));
    r.b.y = r.a.y + std::clamp(r.height(), minSize.y, std::max(minSize.y, maxSize.y));
    if (r != getBounds()) changeBounds(r);
}

void View::changeBounds(const Rect& bounds) {
    origin_ = bounds.a;
    size_ = {bounds.width(), bounds.height()};
    drawView();
}

// Keeps the wished-for bounds apart from the fitted ones, so that shrinking and growing back
// cancel out. Take gfGrowHiX, width 20 and minimum 16: a delta of -10 wishes for 10 and shows 16,
// and a later +10 returns to 20. Starting from the shown width would end at 26.
void View::followOwner(Point delta) {
    // What the grow mode asks for, from where the layout was and not from where the size
    // limits put the view.
    Rect wanted = layoutRemembered_ ? layoutBounds_ : getBounds();
    if (!(growMode_ & gfGrowRel)) {
        if (growMode_ & gfGrowLoX) wanted.a.x += delta.x;
        if (growMode_ & gfGrowHiX) wanted.b.x += delta.x;
        if (growMode_ & gfGrowLoY) wanted.a.y += delta.y;
        if (growMode_ & gfGrowHiY) wanted.b.y += delta.y;
    }
    const Rect fitted = (growMode_ & gfGrowRel) ? calcBounds(delta) : [&] {
        Point minSize, maxSize;
        sizeLimits(minSize, maxSize);
        Rect r = wanted;
        r.b.x = r.a.x + std::clamp(r.width(), minSize.x, std::max(minSize.x, maxSize.x));
        r.b.y = r.a.y + std::clamp(r.height(), minSize.y, std::max(minSize.y, maxSize.y));
        return r;
    }();
    changeBounds(fitted);
    // Relative growth remembers the fitted result, because calcBounds scales the current bounds
    // and not the remembered ones.
    layoutBounds_ = (growMode_ & gfGrowRel) ? fitted : wanted;
    layoutRemembered_ = true;
}

// Acts as if the view had stood at ruleBounds in an owner of ruleOwnerSize that then took its
// present size. A rule for 80 by 25 in an owner of 100 by 30 gives the delta {20, 5}; without an
// owner the delta is zero.
void View::layOutFrom(const Rect& ruleBounds, Point ruleOwnerSize) {
    layoutBounds_ = ruleBounds;
    layoutRemembered_ = true;
    const Point ownerSize = owner_ ? owner_->size() : ruleOwnerSize;
    followOwner({ownerSize.x - ruleOwnerSize.x, ownerSize.y - ruleOwnerSize.y});
}

// Works out the new bounds without applying them. The owner must already have its new size, since
// the old one is found by subtracting delta from it.
Rect View::calcBounds(Point delta) const {
    Rect r = getBounds();
    if (!owner_) return r;
    const Point s = owner_->size();
    if (growMode_ & gfGrowRel) {
        const Point old{s.x - delta.x, s.y - delta.y};
        // Rounds up for coordinates from 0: column 10 in an owner growing from 80 to 100 gives
        // (1000 + 79) / 80 = 13, not 12.
        auto scale = [](int v, int now, int before) { return before > 0 ? (v * now + before - 1) / before : v; };
        if (old.x > 0) {
            r.a.x = scale(r.a.x, s.x, old.x);
            r.b.x = scale(r.b.x, s.x, old.x);
        }
        if (old.y > 0) {
            r.a.y = scale(r.a.y, s.y, old.y);
            r.b.y = scale(r.b.y, s.y, old.y);
        }
    } else {
        if (growMode_ & gfGrowLoX) r.a.x += delta.x;
        if (growMode_ & gfGrowHiX) r.b.x += delta.x;
        if (growMode_ & gfGrowLoY) r.a.y += delta.y;
        if (growMode_ & gfGrowHiY) r.b.y += delta.y;
    }
    Point minSize, maxSize;
    sizeLimits(minSize, maxSize);
    r.b.x = r.a.x + std::clamp(r.width(), minSize.x, std::max(minSize.x, maxSize.x));
    r.b.y = r.a.y + std::clamp(r.height(), minSize.y, std::max(minSize.y, maxSize.y));
    return r;
}

void View::sizeLimits(Point& min, Point& max) const {
    min = {0, 0};
    max = owner_ ? owner_->size() : Point{DrawBuffer::kMaxWidth, DrawBuffer::kMaxWidth};
}

// The view's own origin is included, so {0, 0} gives its top left corner on the screen. With
// origin {2, 1} in a topmost owner at {10, 5} that is {12, 6}.
Point View::makeGlobal(Point local) const {
    for (const View* v = this; v; v = v->owner_) {
        local.x += v->origin_.x;
        local.y += v->origin_.y;
    }
    return local;
}

Point View::makeLocal(Point global) const {
    const Point g = makeGlobal({0, 0});
    return {global.x - g.x, global.y - g.y};
}

bool View::mouseInView(Point global) const { return getExtent().contains(makeLocal(global)); }

void View::setState(std::uint16_t flag, bool enable) {
    const std::uint16_t before = state_;
    state_ = enable ? (state_ | flag) : (state_ & ~flag);
    if (state_ != before) drawView();
}

std::uint16_t View::getHelpCtx() const { return helpCtx_; }

void View::show() {
    if (!getState(sfVisible)) setState(sfVisible, true);
}

void View::hide() {
    if (!getState(sfVisible)) return;
    setState(sfVisible, false);
    // sfVisible is already cleared, so the owner looks for a successor while this view counts as
    // hidden. If this view is still current afterwards, the owner is left with no current view.
    if (owner_ && owner_->current() == this) owner_->selectNext(false);
    if (owner_ && owner_->current() == this) owner_->setCurrent(nullptr);
}

void View::select() {
    if (!(options_ & ofSelectable) || !owner_) return;
    if (options_ & ofTopSelect) owner_->bringToFront(this);
    owner_->setCurrent(this);
}

// Focus is won from the top down: if an owner further up refuses, this view is not selected. The
// answer is read from the state, because select does nothing for a view without ofSelectable.
bool View::focus() {
    if (!owner_) return getState(sfFocused);
    if (!owner_->focus()) return false;
    if (owner_->current() != this) select();
    return getState(sfFocused);
}

Application* View::application() { return owner_ ? owner_->application() : nullptr; }

void View::draw() {
    DrawBuffer b;
    b.moveChar(0, ' ', getColor(1), size_.x);
    writeLine(0, 0, size_.x, size_.y, b);
}

void View::drawView() {
    if (Application* app = application()) app->invalidate();
}

// Only the visible flags of the view and its owners count, not whether something covers it or the
// clip cuts it off.
bool View::exposed() const {
    for (const View* v = this; v; v = v->owner_)
        if (!v->getState(sfVisible)) return false;
    return true;
}

// Maps an index through the palettes from the view up to the topmost owner; what comes out last is
// the attribute. Entries count from 1: with the palette {4, 5, 6}, index 3 becomes 6, which is
// then looked up in the next palette above. Views with an empty palette pass the index on
// unchanged, and an index or entry of 0 or one beyond a palette ends in kErrorAttr.
std::uint8_t View::getColor(std::uint8_t index) const {
    if (index == 0) return kErrorAttr;
    int color = index;
    for (const View* v = this; v; v = v->owner_) {
        const PaletteView p = v->getPalette();
        if (p.empty()) continue;
        if (color < 1 || static_cast<std::size_t>(color) > p.size()) return kErrorAttr;
        color = p[static_cast<std::size_t>(color - 1)];
        if (color == 0) return kErrorAttr;
    }
    return static_cast<std::uint8_t>(color);
}

// Puts the same buffer row on h lines. Clipping drops cells without shifting the rest: with x = -2
// the buffer's third cell lands in the view's first column. Outside paint there is no target and
// the call does nothing.
void View::writeLine(int x, int y, int w, int h, const DrawBuffer& buf) {
    if (!target_) return;
    for (int row = 0; row < h; ++row) {
        const int gy = global_.y + y + row;
        if (gy < clip_.a.y || gy >= clip_.b.y) continue;
        for (int col = 0; col < w; ++col) {
            const int gx = global_.x + x + col;
            if (gx < clip_.a.x || gx >= clip_.b.x || !target_->contains(gx, gy)) continue;
            target_->at(gx, gy) = buf[col];
        }
    }
}

void View::writeChar(int x, int y, std::uint8_t ch, std::uint8_t colorIndex, int count) {
    if (!target_ || count <= 0) return;
    DrawBuffer b;
    b.moveChar(0, ch, getColor(colorIndex), count);
    writeLine(x, y, count, 1, b);
}

void View::writeStr(int x, int y, Cp437View text, std::uint8_t colorIndex) {
    if (!target_ || text.empty()) return;
    DrawBuffer b;
    const int n = b.moveStr(0, text, getColor(colorIndex));
    writeLine(x, y, n, 1, b);
}

void View::paint(ScreenBuffer& screen, const Rect& ownerClip) {
    if (!getState(sfVisible)) return;
    // Worked out afresh for each paint, since an owner may have moved without this view's origin
    // changing.
    global_ = makeGlobal({0, 0});
    const Rect bounds(global_, {global_.x + size_.x, global_.y + size_.y});
    clip_ = ownerClip.intersected(bounds);
    if (!clip_.empty()) {
        target_ = &screen;
        draw();
        target_ = nullptr;
    }
    // The shadow lies outside the view, so it is cut by the owner's clip and drawn even when clip_
    // is empty. It changes attributes only, so what lies beneath must be painted first. For
    // columns 10 to 19 and rows 5 to 9 it covers columns 20 and 21 in rows 6 to 10, and columns 12
    // to 19 in row 10.
    if (getState(sfShadow)) {
        // Two columns to the right and one row below, offset by one row and two columns.
        auto shade = [&](int gx, int gy) {
            if (ownerClip.contains({gx, gy}) && screen.contains(gx, gy)) screen.at(gx, gy).attr = kShadowAttr;
        };
        for (int gy = bounds.a.y + 1; gy < bounds.b.y + 1; ++gy)
            for (int gx = bounds.b.x; gx < bounds.b.x + 2; ++gx) shade(gx, gy);
        for (int gx = bounds.a.x + 2; gx < bounds.b.x; ++gx) shade(gx, bounds.b.y);
    }
}

void View::setCursor(int x, int y) {
    if (cursor_.x != x || cursor_.y != y) {
        cursor_ = {x, y};
        drawView();
    }
}

void View::handleEvent(Event& event) {
    if (event.what == evMouseDown && !getState(sfSelected) && !getState(sfDisabled) && (options_ & ofSelectable)) {
        focus();
        // The click is used up by the selection, whatever focus returned, unless ofFirstClick lets
        // it act as well.
        if (!(options_ & ofFirstClick)) clearEvent(event);
    }
}

void View::clearEvent(Event& event) {
    event.what = evNothing;
    // Tells the sender who handled the event; message() returns this pointer.
    event.message.infoPtr = this;
}

void View::getEvent(Event& event) {
    if (Application* app = application())
        app->getEvent(event);
    else
        event = Event{};
}

void View::putEvent(const Event& event) {
    if (Application* app = application()) app->putEvent(event);
}

// Waits for an event in mask or the release of the button, dropping other events on the way. False
// means the release or the end of the application, so it can serve as the condition of a drag
// loop.
bool View::mouseEvent(Event& event, std::uint16_t mask) {
    if (!application()) return false;
    do {
        getEvent(event);
        if (application()->endRequested()) return false;
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void View::endModal(CommandId command) {
    if (owner_) owner_->endModal(command);
}

CommandId View::execute() { return cmCancel; }

bool View::valid(CommandId) { return true; }

bool View::commandEnabled(CommandId command) const {
    const Application* app = application();
    // Without an application nothing can have disabled the command, so it counts as enabled.
    return app ? app->commandEnabled(command) : true;
}
void View::enableCommand(CommandId command) {
    if (Application* app = application()) app->enableCommand(command);
}
void View::disableCommand(CommandId command) {
    if (Application* app = application()) app->disableCommand(command);
}
void View::enableCommands(const CommandSet& commands) {
    if (Application* app = application()) app->enableCommands(commands);
}
void View::disableCommands(const CommandSet& commands) {
    if (Application* app = application()) app->disableCommands(commands);
}

// The size is fitted first, because the range for the position depends on it. With limits from 0
// to 80 and a width of 20, x may run from -19 to 79, which leaves at least one column inside.
void View::moveGrow(Point p, Point s, const Rect& limits, Point minSize, Point maxSize, std::uint8_t mode) {
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    // Always keep a part of the view inside the limits.
    p.x = std::clamp(p.x, limits.a.x - s.x + 1, std::max(limits.a.x - s.x + 1, limits.b.x - 1));
    p.y = std::clamp(p.y, limits.a.y - s.y + 1, std::max(limits.a.y - s.y + 1, limits.b.y - 1));
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    // The upper limits come last and win when the view is larger than the limits: a width of 100
    // in 0 to 80 ends at x = -20, with the right edges in line.
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    locate(Rect(p.x, p.y, p.x + s.x, p.y + s.y));
}

// Runs its own event loop until the drag is over, with sfDragging set meanwhile. A mouse press
// starts a mouse drag; any other event starts the keyboard mode.
void View::dragView(Event& event, std::uint8_t mode, const Rect& limits, Point minSize, Point maxSize) {
    setState(sfDragging, true);
    if (event.what == evMouseDown) {
        const Point ownerGlobal = owner_ ? owner_->makeGlobal({0, 0}) : Point{};
        const Point viewGlobal = makeGlobal({0, 0});
        if (mode & dmDragMove) {
            // Where in the view the pointer took hold. A view at column 10 grabbed at 13 keeps the
            // offset 3, so the pointer at 30 puts it at 27.
            const Point grab{event.mouse.where.x - viewGlobal.x, event.mouse.where.y - viewGlobal.y};
            while (mouseEvent(event, evMouseMove)) {
                moveGrow({event.mouse.where.x - grab.x - ownerGlobal.x, event.mouse.where.y - grab.y - ownerGlobal.y},
                         size_,
                         limits,
                         minSize,
                         maxSize,
                         mode);
            }
        } else {
            // The grabbed cell keeps its distance to the bottom right corner.
            const Point corner{size_.x - (event.mouse.where.x - viewGlobal.x),
                               size_.y - (event.mouse.where.y - viewGlobal.y)};
            while (mouseEvent(event, evMouseMove)) {
                // With origin 5 and width 20, a grab at column 24 gives a corner distance of 1;
                // dragging to 29 makes the width 29 - 5 + 1 = 25.
                const Point local{event.mouse.where.x - ownerGlobal.x, event.mouse.where.y - ownerGlobal.y};
                moveGrow(origin_,
                         {local.x - origin_.x + corner.x, local.y - origin_.y + corner.y},
                         limits,
                         minSize,
                         maxSize,
                         mode);
            }
        }
    } else {
        // By keyboard: arrows move, Shift+arrows resize, Enter keeps, Esc restores.
        const Rect saved = getBounds();
        for (;;) {
            getEvent(event);
            if (event.what != evKeyDown) continue;
            // Read anew for each key, so that a step the limits cut short does not add up.
            Point p = origin_, s = size_;
            const bool resize = (event.key.modifiers & kb::kShift) != 0 && (mode & dmDragGrow);
            const int step = (event.key.modifiers & kb::kCtrl) ? 8 : 1;
            const kb::KeyCode code = event.key.code;
            int dx = 0, dy = 0;
            // Ctrl+Left and Ctrl+Right have key codes of their own and step by 8; up and down take
            // the Ctrl step from the modifiers.
            if (code == kb::kLeft || code == kb::kCtrlLeft)
                dx = -(code == kb::kCtrlLeft ? 8 : step);
            else if (code == kb::kRight || code == kb::kCtrlRight)
                dx = (code == kb::kCtrlRight ? 8 : step);
            else if (code == kb::kUp)
                dy = -step;
            else if (code == kb::kDown)
                dy = step;
            else if (code == kb::kEnter)
                break;
            else if (code == kb::kEsc) {
                locate(saved);
                break;
            } else {
                continue;
            }
            if (resize) {
                s.x += dx;
                s.y += dy;
            } else if (mode & dmDragMove) {
                p.x += dx;
                p.y += dy;
            } else {
                continue;
            }
            moveGrow(p, s, limits, minSize, maxSize, mode);
        }
        // The closing Enter or Esc is used up here, so that it does not act on anything else
        // afterwards.
        clearEvent(event);
    }
    setState(sfDragging, false);
}

// Delivers an event directly to the receiver, past the application's event queue, and returns the
// view that handled it, or null if none did. A handler has to finish with clearEvent: setting
// evNothing alone would leave the sender's infoPtr to be cast to a View.
View* message(View* receiver, std::uint16_t what, CommandId command, void* infoPtr, std::int64_t infoValue) {
    if (!receiver) return nullptr;
    Event e;
    e.what = what;
    e.message = {command, infoPtr, infoValue};
    receiver->handleEvent(e);
    return e.what == evNothing ? static_cast<View*>(e.message.infoPtr) : nullptr;
}

}  // namespace snibox::ui
