/*
 * Keeps an ordered list of child views, passes painting, events, state changes and resizing on to
 * them, and runs modal loops. children_ holds the children in order, while owned_ holds just those
 * the group must destroy. Handlers may insert, remove or destroy views while an event is under
 * way, so the event and validity loops walk a copy of the list and ask contains() before touching
 * an entry. execView nests a child's execute() inside the loop already running.
 */
#include "ui/group.h"

#include <algorithm>

#include "platform/io_error.h"
#include "ui/application.h"

namespace snibox::ui {

Group::Group(const Rect& bounds) : View(bounds) { eventMask_ = 0xFFFF; }

Group::~Group() {
    // Cut the links first: a child destroyed below must not find its way back into a
    // half-destroyed group, and children the group does not own live on without an owner.
    for (View* v : children_) v->owner_ = nullptr;
    children_.clear();
    current_ = nullptr;
    // Children are destroyed front to back, the way they were put on top of each other.
    while (!owned_.empty()) owned_.pop_back();
}

void Group::insertView(View* view, View* before) {
    if (!view) return;
    if (view->owner_) view->owner_->remove(view);
    view->owner_ = this;
    auto pos = before ? std::find(children_.begin(), children_.end(), before) : children_.end();
    children_.insert(pos, view);
    // Centred; one larger than the group starts at its edge.
    if (view->options_ & ofCenterX) view->origin_.x = std::max(0, (size_.x - view->size_.x) / 2);
    if (view->options_ & ofCenterY) view->origin_.y = std::max(0, (size_.y - view->size_.y) / 2);
    view->state_ &= static_cast<std::uint16_t>(~(sfSelected | sfFocused));
    const bool selectable = (view->options_ & ofSelectable) && view->getState(sfVisible);
    if (selectable && ((view->options_ & ofTopSelect) || !current_)) view->select();
    drawView();
}

std::unique_ptr<View> Group::remove(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end()) return nullptr;
    const bool wasCurrent = current_ == view;
    // Done while the view is still a child, so that it loses focus and selection through setState
    // and can still receive the cmReleasedFocus broadcast.
    if (wasCurrent) setCurrent(nullptr);
    children_.erase(children_.begin() + (it - children_.begin()));
    view->owner_ = nullptr;
    view->state_ &= static_cast<std::uint16_t>(~(sfSelected | sfFocused));
    if (wasCurrent) {
        for (auto r = children_.rbegin(); r != children_.rend(); ++r)
            if (((*r)->options_ & ofSelectable) && (*r)->getState(sfVisible) && !(*r)->getState(sfDisabled)) {
                setCurrent(*r);
                break;
            }
    }
    drawView();
    // A null result means the view was not owned here; destroy() relies on dropping the result to
    // delete an owned one.
    auto owned = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == view; });
    if (owned == owned_.end()) return nullptr;
    std::unique_ptr<View> result = std::move(*owned);
    owned_.erase(owned);
    return result;
}

// Compares addresses only, so it may be asked about a view that has been destroyed meanwhile.
bool Group::contains(const View* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// Focus goes off before selection and comes on after it. The broadcasts come last, when current()
// already gives the new child.
void Group::setCurrent(View* view) {
    if (current_ == view) return;
    View* old = current_;
    if (old) {
        if (getState(sfFocused)) old->setState(sfFocused, false);
        old->setState(sfSelected, false);
    }
    current_ = view;
    if (view) {
        view->setState(sfSelected, true);
        if (getState(sfFocused)) view->setState(sfFocused, true);
    }
    focusChanged(old, view);
}

void Group::focusChanged(View* lost, View* got) {
    if (lost) message(this, evBroadcast, cmReleasedFocus, lost);
    if (got) message(this, evBroadcast, cmReceivedFocus, got);
}

void Group::selectNext(bool forward) {
    const int n = static_cast<int>(children_.size());
    if (n == 0) return;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (children_[static_cast<std::size_t>(i)] == current_) start = i;
    // Without a current child the start is set so that the first step lands on index 0 going
    // forward and on n - 1 going backward.
    if (start < 0) start = forward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative or zero in C++, hence the + n: with n =
        // 3, one step back from 0 gives -1 % 3 = -1, and (-1 + 3) % 3 = 2.
        const int i = ((start + (forward ? step : -step)) % n + n) % n;
        View* v = children_[static_cast<std::size_t>(i)];
        if (v == current_) continue;
        if ((v->options_ & ofSelectable) && v->getState(sfVisible) && !v->getState(sfDisabled)) {
            v->select();
            return;
        }
    }
}

void Group::bringToFront(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end() || it + 1 == children_.end()) return;
    children_.erase(it);
    children_.push_back(view);
    drawView();
}

void Group::sendToBack(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end() || it == children_.begin()) return;
    children_.erase(it);
    children_.insert(children_.begin(), view);
    drawView();
}

void Group::draw() {
    if (!target_) return;
    ScreenBuffer& screen = *target_;
    const Rect clip = clip_;
    for (View* child : std::vector<View*>(children_)) child->paint(screen, childClip(*child, clip));
    target_ = &screen;
}

Rect Group::childClip(const View&, const Rect& clip) const { return clip; }

namespace {
bool routable(View* v, const Event& e) {
    if (!v) return false;
    // A disabled view gets no mouse, keys or commands, but broadcasts still reach it.
    if (v->getState(sfDisabled) && (e.what & (evPositional | evFocused))) return false;
    return (v->eventMask() & e.what) != 0;
}
}  // namespace

void Group::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evNothing) return;
    const std::vector<View*> snapshot(children_);
    auto deliver = [&](View* v) {
        if (event.what != evNothing && contains(v) && routable(v, event)) v->handleEvent(event);
    };
    if (event.what & evFocused) {
        // A hidden view takes no keys and no commands meant for what is on screen.
        auto shown = [](View* v) { return v->getState(sfVisible); };
        phase_ = Phase::PreProcess;
        for (View* v : snapshot)
            if (contains(v) && v != current_ && (v->options() & ofPreProcess) && shown(v)) deliver(v);
        phase_ = Phase::Focused;
        // current_ is read anew, since a pre-process child may have changed it; the passes around
        // it skip the current child so that it is not served twice.
        if (current_) deliver(current_);
        phase_ = Phase::PostProcess;
        for (View* v : snapshot)
            if (contains(v) && v != current_ && (v->options() & ofPostProcess) && shown(v)) deliver(v);
        phase_ = Phase::Focused;
    } else if (event.what & evBroadcast) {
        phase_ = Phase::Focused;
        for (View* v : snapshot) deliver(v);
    } else if (event.what & evPositional) {
        phase_ = Phase::Focused;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            View* v = *it;
            if (contains(v) && v->getState(sfVisible) && v->containsMouse(event)) {
                // The front-most visible child under the mouse ends the search even if it is
                // disabled or ignores the event; nothing falls through to what it covers.
                deliver(v);
                break;
            }
        }
    }
}

void Group::changeBounds(const Rect& bounds) {
    // Taken before size_ is overwritten: going from 40x10 to 50x12 gives (10, 2). A mere move
    // gives (0, 0) and leaves the children alone.
    const Point delta{bounds.width() - size_.x, bounds.height() - size_.y};
    origin_ = bounds.a;
    size_ = {bounds.width(), bounds.height()};
    if (delta.x != 0 || delta.y != 0)
        for (View* child : std::vector<View*>(children_)) child->followOwner(delta);
    drawView();
}

void Group::setState(std::uint16_t flag, bool enable) {
    View::setState(flag, enable);
    if (flag & (sfActive | sfDragging))
        for (View* child : children_) child->setState(flag & (sfActive | sfDragging), enable);
    if ((flag & sfFocused) && current_) current_->setState(sfFocused, enable);
}

std::uint16_t Group::getHelpCtx() const {
    if (current_) {
        const std::uint16_t h = current_->getHelpCtx();
        if (h != hcNoContext) return h;
    }
    return helpCtx_;
}

bool Group::valid(CommandId command) {
    // Losing the focus concerns just the current child; any other command needs the consent of
    // every child.
    if (command == cmReleasedFocus) return !current_ || current_->valid(command);
    for (View* child : std::vector<View*>(children_))
        if (contains(child) && !child->valid(command)) return false;
    return true;
}

// 0 in endState_ means that the loop goes on, so 0 cannot serve as an ending command.
void Group::endModal(CommandId command) {
    if (getState(sfModal))
        endState_ = command;
    else
        View::endModal(command);
}

CommandId Group::execute() {
    Application* app = application();
    if (app) app->enterModal();
    // Pairs leaveModal with enterModal on every way out, exceptions included.
    struct Leave {
        Application* app;
        ~Leave() {
            if (app) app->leaveModal();
        }
    } leave{app};
    // While the program ends every modal loop ends as if cancelled, the outermost one
    // (the application's) as if quit.
    auto ending = [&] { return app && app->endRequested(); };
    const CommandId endedBy = app == this ? cmQuit : cmCancel;
    if (ending()) return endedBy;
    do {
        endState_ = 0;
        do {
            Event e;
            // An input/output error that no command handled on the spot ends that
            // command only: the box names the file and the reason, and the loop goes on.
            try {
                getEvent(e);
                // The end may be requested while getEvent runs; the event just read is then
                // dropped, and valid() is not asked.
                if (ending()) return endedBy;
                handleEvent(e);
            } catch (const IoError& error) {
                if (app) app->reportIoError(error);
                // In a do-while this jumps to the condition, so an endModal made before the error
                // still ends the loop.
                continue;
            }
            if (e.what != evNothing) eventError(e);
            if (ending()) return endedBy;
        } while (endState_ == 0);
    } while (!valid(endState_));
    return endState_;
}

void Group::eventError(Event& event) {
    if (event.what == evKeyDown && !event.key.isPaste())
        if (Application* app = application()) app->backend().bell();
}

CommandId Group::execView(View& view) {
    View* const savedCurrent = current_;
    const bool insertedHere = view.owner_ != this;
    if (insertedHere) insertView(&view);
    const std::uint16_t savedOptions = view.options_;
    view.setState(sfModal, true);
    view.setOption(ofSelectable, true);
    view.select();
    // Puts everything back also when the loop is left by an exception.
    struct Restore {
        Group& group;
        View& view;
        View* savedCurrent;
        bool insertedHere;
        std::uint16_t savedOptions;
        // The order matters: the options go back before remove, and the old current child is set
        // last, over the one remove has chosen. contains() covers the case that this child was
        // destroyed during the loop. remove deletes nothing here, as the view was inserted without
        // ownership.
        ~Restore() {
            view.setState(sfModal, false);
            view.options_ = savedOptions;
            if (insertedHere && group.contains(&view)) group.remove(&view);
            if (savedCurrent && group.contains(savedCurrent) && savedCurrent->getState(sfVisible))
                group.setCurrent(savedCurrent);
        }
    } restore{*this, view, savedCurrent, insertedHere, savedOptions};
    return view.execute();
}

}  // namespace snibox::ui
