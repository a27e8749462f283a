#pragma once
// A view made of views. The children are kept back to front; that order is also the tab
// order. Mouse events go to the front-most child under the mouse, keys and commands to
// the current child with a pre-process phase before it and a post-process phase after
// it, broadcasts to every child until one clears them.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/view.h"

namespace snibox::ui {

class Group : public View {
public:
    enum class Phase : std::uint8_t { Focused, PreProcess, PostProcess };

    explicit Group(const Rect& bounds);
    ~Group() override;

    // Inserts a view in front of the others; the group owns it.
    template <class T>
    T* insert(std::unique_ptr<T> view) {
        T* raw = view.get();
        owned_.push_back(std::move(view));
        insertView(raw, nullptr);
        return raw;
    }
    // Builds and inserts a view.
    template <class T, class... Args>
    T* add(Args&&... args) {
        return insert(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Inserts a view the group does not own (the caller keeps it alive and removes it,
    // or destroys it, which removes it).
    void insertView(View* view, View* before = nullptr);
    // Takes a view out; gives it back to the caller when the group owned it.
    std::unique_ptr<View> remove(View* view);
    // Removes and destroys a child.
    void destroy(View* view) { remove(view); }

    const std::vector<View*>& children() const { return children_; }
    bool contains(const View* view) const;
    View* current() const { return current_; }
    // Makes the child current (nullptr: none).
    void setCurrent(View* view);
    // Moves the focus to the next (or previous) selectable child, wrapping around.
    void selectNext(bool forward = true);
    // Brings a child to the front (it becomes the last child).
    void bringToFront(View* view);
    void sendToBack(View* view);
    Phase phase() const { return phase_; }

    void draw() override;
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;
    void setState(std::uint16_t flag, bool enable) override;
    std::uint16_t getHelpCtx() const override;
    bool valid(CommandId command) override;
    void endModal(CommandId command) override;
    // The modal loop: events until endModal, repeated while valid(end command) refuses.
    CommandId execute() override;
    // Runs a view modally inside this group: inserts it (if needed), selects it, runs
    // its execute(), and puts everything back. Returns the ending command.
    CommandId execView(View& view);
    // Called by the modal loop for an event that nothing handled: a key sounds the bell.
    virtual void eventError(Event& event);

protected:
    // Where a child may paint (screen coordinates) within the group's own clip.
    virtual Rect childClip(const View& child, const Rect& clip) const;

    std::vector<View*> children_;
    std::vector<std::unique_ptr<View>> owned_;
    View* current_ = nullptr;
    CommandId endState_ = 0;
    Phase phase_ = Phase::Focused;

private:
    void focusChanged(View* lost, View* got);
};

}  // namespace snibox::ui
