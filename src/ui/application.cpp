/*
 * Runs the root of the view tree: input becomes events, and the tree is painted only after
 * something has called invalidate(). getEvent() takes one event from fetchEvent(), offers it to
 * filterEvent(), then applies the grey key mapping and shows it to the status line before the
 * calling loop gets it. When nothing waits, idle() runs and the screen is flushed before the next
 * wait. Views given to destroyLater() stay alive until buryDead() runs at their modal depth or a
 * shallower one.
 */
#include "ui/application.h"

#include <algorithm>

#include "platform/codepage437.h"
#include "platform/io_error.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/status_line.h"

namespace snibox::ui {

Application::Application(Backend& backend)
    : Group(Rect(0, 0, std::max(1, backend.width()), std::max(1, backend.height()))), backend_(backend) {
    state_ |= sfSelected | sfFocused | sfActive;
    screen_.resize(width(), height());
    desktop_ = insert(std::make_unique<Desktop>(desktopBounds()));
}

Application::~Application() = default;

// Reads the bar pointers, so they must be up to date before the desktop is laid out. On 80 by 25
// the desktop has rows 0 to 24 without bars and rows 1 to 23 with both.
Rect Application::desktopBounds() const {
    return {0, menuBar_ ? 1 : 0, width(), statusLine_ ? height() - 1 : height()};
}

void Application::setMenuBar(std::unique_ptr<MenuBar> bar) {
    // The old bar goes before the new one is inserted; a null bar just removes it and gives the
    // line back to the desktop.
    if (menuBar_) destroy(menuBar_);
    menuBar_ = bar ? insert(std::move(bar)) : nullptr;
    if (desktop_) desktop_->changeBounds(desktopBounds());
}

void Application::setStatusLine(std::unique_ptr<StatusLine> line) {
    if (statusLine_) destroy(statusLine_);
    statusLine_ = line ? insert(std::move(line)) : nullptr;
    if (desktop_) desktop_->changeBounds(desktopBounds());
}

void Application::run() {
    setState(sfModal, true);
    // Clears the modal flag even when execute() is left by an exception.
    struct Unmodal {
        Application& app;
        ~Unmodal() { app.setState(sfModal, false); }
    } unmodal{*this};
    execute();
}

CommandId Application::execView(View& view) { return desktop_ ? desktop_->execView(view) : Group::execView(view); }

// True means that out holds an event to deliver. False means the input was dropped or already
// acted on, so the caller must go on looking.
bool Application::translate(const InputEvent& in, Event& out) {
    const std::int64_t now = clock().nowMs();
    switch (in.kind) {
        case InputEvent::Kind::Key:
            out = Event::keyDown(in.key.code, in.key.modifiers);
            // A typed glyph of 0x01..0x1F carries its text, which tells it from the Ctrl key.
            if (in.key.typed && out.key.text.empty() && kb::charOf(in.key.code) != 0)
                out.key.text = Cp437Text(1, static_cast<char>(kb::charOf(in.key.code)));
            return true;
        // A paste travels as a key press with the whole text in it; an empty one is dropped.
        case InputEvent::Kind::Paste:
            out = Event{};
            out.what = evKeyDown;
            out.key.text = in.text;
            return !in.text.empty();
        // The default terminate() queues cmQuit, which fetchEvent() finds in pending_ on its next
        // round.
        case InputEvent::Kind::Terminate: terminate(); return false;
        case InputEvent::Kind::Resize: setScreenSize(in.width, in.height); return false;
        case InputEvent::Kind::Mouse: break;
    }
    const MouseInput& m = in.mouse;
    out = Event{};
    out.mouse.where = {m.x, m.y};
    out.mouse.modifiers = m.modifiers;
    switch (m.action) {
        case MouseAction::Down: {
            // With the first press at 1000 ms, a second at 1400 still makes a pair and one at 1401
            // does not. Cell and buttons must match too.
            const bool dbl = now - lastDownMs_ <= kDoubleClickMs && lastDownWhere_ == Point{m.x, m.y} &&
                             lastDownButtons_ == m.buttons;
            out.what = evMouseDown;
            // A press reported without a button counts as the left one, so buttons_ is not zero
            // and the repeat can run.
            out.mouse.buttons = m.buttons ? m.buttons : static_cast<std::uint8_t>(mbLeft);
            out.mouse.doubleClick = dbl || m.doubleClick;
            // A third press starts a new pair.
            lastDownMs_ = dbl ? -1000000 : now;
            lastDownWhere_ = {m.x, m.y};
            lastDownButtons_ = m.buttons;
            buttons_ = out.mouse.buttons;
            nextRepeatMs_ = now + kRepeatDelayMs;
            break;
        }
        case MouseAction::Up:
            out.what = evMouseUp;
            // The release names the buttons remembered from the press, not what the backend
            // reports.
            out.mouse.buttons = buttons_;
            buttons_ = 0;
            break;
        case MouseAction::Move:
            // A move within the same cell with unchanged buttons tells the views nothing new.
            if (Point{m.x, m.y} == mouseWhere_ && m.buttons == buttons_) {
                mouseWhere_ = {m.x, m.y};
                return false;
            }
            out.what = evMouseMove;
            out.mouse.buttons = m.buttons;
            // A move with no button down ends the hold, so mouse repeat stops even if no release
            // arrived.
            if (buttons_ && !m.buttons) buttons_ = m.buttons;
            break;
        case MouseAction::WheelUp:
        case MouseAction::WheelDown:
            out.what = evMouseWheel;
            out.mouse.wheel = m.action == MouseAction::WheelUp ? -1 : 1;
            break;
    }
    mouseWhere_ = {m.x, m.y};
    return true;
}

void Application::destroyLater(std::unique_ptr<View> view) {
    if (view) graveyard_.push_back({std::move(view), modalDepth_});
}

void Application::leaveModal() {
    --modalDepth_;
    buryDead();
}

void Application::buryDead() {
    // Only views taken out at this loop's depth or deeper: their handlers have returned.
    for (std::size_t i = 0; i < graveyard_.size();) {
        if (graveyard_[i].depth >= modalDepth_) {
            // The entry leaves the list before the view is destroyed, so a destructor that calls
            // destroyLater() finds the list in order. The index stays, as the next entry has moved
            // into its place.
            std::unique_ptr<View> dead = std::move(graveyard_[i].view);
            graveyard_.erase(graveyard_.begin() + static_cast<std::ptrdiff_t>(i));
            dead.reset();
        } else {
            ++i;
        }
    }
}

void Application::getEvent(Event& event) {
    // A swallowed event is replaced by the next one, so the caller never sees it.
    do fetchEvent(event);
    while (filterEvent(event));
    keypadCharacterToGreyKey(event);
    // The status line's keys and clicks work in every modal loop.
    if (statusLine_ && statusLine_->visible() &&
        (event.what == evKeyDown || (event.what == evMouseDown && statusLine_->containsMouse(event))))
        statusLine_->handleEvent(event);
}

void Application::keypadCharacterToGreyKey(Event& event) const {
    // Ctrl and Alt combinations keep their code, and a running menu gets the plain characters.
    if (event.what != evKeyDown || (event.key.modifiers & (kb::kCtrl | kb::kAlt))) return;
    if (menuBar_ && menuBar_->running()) return;
    kb::KeyCode grey = 0;
    switch (event.key.code) {
        case '+': grey = kb::kGreyPlus; break;
        case '-': grey = kb::kGreyMinus; break;
        case '*': grey = kb::kGreyStar; break;
        case '/': grey = kb::kGreySlash; break;
        default: return;
    }
    // Any view on the focus chain may say so (a window for all its views).
    const View* v = current();
    while (v && !(v->options() & ofKeypadKeys)) {
        const auto* group = dynamic_cast<const Group*>(v);
        v = group ? group->current() : nullptr;
    }
    // Only the code changes; text carried by the event stays.
    if (v) event.key.code = grey;
}

// Looks in a fixed order: request to end, queue, waiting input, mouse repeat, and only then idle
// work and a timed wait.
void Application::fetchEvent(Event& event) {
    buryDead();
    for (;;) {
        // The request is not used up: each further call gives another Esc, so nested loops end one
        // after the other.
        if (endRequested_) {
            // The universal cancel for the loops that only read keys.
            event = Event::keyDown(kb::kEsc, 0);
            return;
        }
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            break;
        }
        if (auto in = backend_.poll(0)) {
            if (translate(*in, event)) break;
            // Starting over matters, since translate() may have queued an event or requested the
            // end.
            continue;
        }
        if (buttons_ && clock().nowMs() >= nextRepeatMs_) {
            event = Event{};
            event.what = evMouseAuto;
            event.mouse.where = mouseWhere_;
            event.mouse.buttons = buttons_;
            // Counted from now, so repeats missed during slow work do not pile up.
            nextRepeatMs_ = clock().nowMs() + kRepeatMs;
            break;
        }
        idle();
        // Idle work may have queued an event, which goes before painting and waiting.
        if (!pending_.empty()) continue;
        // Painting only once no input waits lets a burst of events share one repaint.
        flushScreen();
        int wait = kIdleWaitMs;
        // A held button shortens the wait: a repeat due in 20 ms waits 20, one due in 300 waits
        // 50, an overdue one 1.
        if (buttons_) wait = static_cast<int>(std::clamp<std::int64_t>(nextRepeatMs_ - clock().nowMs(), 1, wait));
        if (auto in = backend_.poll(wait))
            if (translate(*in, event)) break;
    }
}

bool Application::takeWaitingInput() {
    while (auto in = backend_.poll(0)) {
        Event event;
        // Kept in order of arrival; filterEvent() sees these events only when getEvent() fetches
        // them.
        if (translate(*in, event)) pending_.push_back(event);
    }
    return endRequested_;
}

void Application::handleEvent(Event& event) {
    // The views come first, so one that clears the quit command keeps the program running.
    Group::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void Application::idle() {
    if (statusLine_) statusLine_->update();
    if (commandSetChanged_) {
        // Cleared before the broadcast, so a receiver that changes the commands again causes
        // another one at the next idle.
        commandSetChanged_ = false;
        message(this, evBroadcast, cmCommandSetChanged);
    }
}

void Application::eventError(Event& event) { Group::eventError(event); }

void Application::reportIoError(const IoError& error) {
    messageBox(*this, snibox::dosText(ioErrorText(error)), mfError | mfOKButton);
}

void Application::setCommands(const CommandSet& commands) {
    // An unchanged set costs neither a broadcast nor a repaint. The enable and disable methods
    // work on a copy and end here, so this test covers them too.
    if (commands == commands_) return;
    commands_ = commands;
    commandSetChanged_ = true;
    invalidate();
}
void Application::enableCommand(CommandId command) {
    CommandSet s = commands_;
    s.enable(command);
    setCommands(s);
}
void Application::disableCommand(CommandId command) {
    CommandSet s = commands_;
    s.disable(command);
    setCommands(s);
}
void Application::enableCommands(const CommandSet& commands) {
    CommandSet s = commands_;
    s.enable(commands);
    setCommands(s);
}
void Application::disableCommands(const CommandSet& commands) {
    CommandSet s = commands_;
    s.disable(commands);
    setCommands(s);
}

std::uint16_t Application::focusedHelpCtx() const {
    if (menuBar_ && menuBar_->running()) return menuBar_->getHelpCtx();
    return getHelpCtx();
}

// Starts from blank cells, paints the tree over them and settles the cursor last.
void Application::paintAll() {
    if (screen_.width() != width() || screen_.height() != height()) screen_.resize(width(), height());
    for (int y = 0; y < screen_.height(); ++y)
        for (int x = 0; x < screen_.width(); ++x) screen_.at(x, y) = Cell{};
    paint(screen_, Rect(0, 0, width(), height()));
    // The cursor of the view at the end of the focus chain.
    const View* v = this;
    while (const Group* g = dynamic_cast<const Group*>(v)) {
        if (!g->current()) break;
        v = g->current();
    }
    screen_.cursorVisible = false;
    // The cursor shows only if the last view of the chain wants it, is exposed and has it inside
    // its own area; its place must also lie on the screen.
    if (v != this && v->getState(sfCursorVis) && v->exposed() && v->getExtent().contains(v->cursor())) {
        const Point p = v->makeGlobal(v->cursor());
        if (screen_.contains(p.x, p.y)) {
            screen_.cursor = p;
            screen_.cursorVisible = true;
            screen_.cursorBlock = v->getState(sfCursorIns);
        }
    }
}

void Application::flushScreen() {
    if (!needsRedraw_) return;
    // Cleared before painting, so an invalidate() made meanwhile leads to another repaint.
    needsRedraw_ = false;
    paintAll();
    backend_.present(screen_);
}

void Application::setScreenSize(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == width() && h == height()) return;
    changeBounds(Rect(0, 0, w, h));
}

void Application::changeBounds(const Rect& bounds) {
    // Growing from 80 by 25 to 100 by 30 gives (20, 5), which views other than the desktop and
    // bars receive through followOwner().
    const Point delta{bounds.width() - size_.x, bounds.height() - size_.y};
    origin_ = bounds.a;
    // Must be set before the loop, because the bounds of the desktop and the bars are worked out
    // from it.
    size_ = {bounds.width(), bounds.height()};
    screen_.resize(size_.x, size_.y);
    // Goes through a copy, so a child that changes the list while being resized does not upset the
    // loop.
    for (View* child : std::vector<View*>(children_)) {
        if (child == desktop_)
            child->changeBounds(desktopBounds());
        else if (child == menuBar_)
            child->changeBounds(menuBarBounds());
        else if (child == statusLine_)
            child->changeBounds(statusLineBounds());
        else
            child->followOwner(delta);
    }
    invalidate();
}

}  // namespace snibox::ui
