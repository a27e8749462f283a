#pragma once
// A group of items in columns, one marker each: the base of check boxes and radio
// buttons. Arrow keys move between the items that are enabled, Space (or a click, or the
// item's hot letter) presses the focused one. Items can be disabled by an enable mask
// (bit n for item n); a disabled item keeps its value. With a help context, each item
// reports its own (see itemHelpCtx).
#include <cstdint>
#include <vector>

#include "platform/codepage437.h"
#include "ui/view.h"

namespace snibox::ui {

class Cluster : public View {
public:
    // items with "~" hot letters.
    Cluster(const Rect& bounds, std::vector<Cp437Text> items);

    void handleEvent(Event& event) override;
    std::uint16_t getHelpCtx() const override;

    std::uint32_t value() const { return value_; }
    void setValue(std::uint32_t value) {
        value_ = value;
        drawView();
    }
    int focusedItem() const { return sel_; }
    void setFocusedItem(int item);
    int itemCount() const { return static_cast<int>(items_.size()); }
    std::uint32_t enableMask() const { return enableMask_; }
    void setEnableMask(std::uint32_t mask);
    bool itemEnabled(int item) const { return item >= 0 && item < 32 && ((enableMask_ >> item) & 1u); }

    virtual bool mark(int item) const = 0;
    virtual void press(int item) = 0;
    virtual void movedTo(int item) { (void)item; }
    // The help context while item is focused (helpCtx() when no context was given).
    virtual std::uint16_t itemHelpCtx(int item) const = 0;

protected:
    // Draws "[X] text" style items: icon is e.g. " [ ] ", markers the characters shown
    // at the icon's marker column for unmarked and marked.
    void drawBox(Cp437View icon, const char* markers);
    // The item at a local point, or -1.
    int itemAt(Point local) const;
    Point itemPos(int item) const;
    int columnWidth() const;

    std::vector<Cp437Text> items_;
    std::uint32_t value_ = 0;
    int sel_ = 0;
    std::uint32_t enableMask_ = 0xFFFFFFFFu;
};

class CheckBoxes : public Cluster {
public:
    using Cluster::Cluster;
    void draw() override;
    bool mark(int item) const override { return (value_ >> item) & 1u; }
    void press(int item) override;
    // context + 2 * item + 1 when the item is checked.
    std::uint16_t itemHelpCtx(int item) const override;
};

class RadioButtons : public Cluster {
public:
    using Cluster::Cluster;
    void draw() override;
    bool mark(int item) const override { return value_ == static_cast<std::uint32_t>(item); }
    void press(int item) override { setValue(static_cast<std::uint32_t>(item)); }
    void movedTo(int item) override { setValue(static_cast<std::uint32_t>(item)); }
    // context + item.
    std::uint16_t itemHelpCtx(int item) const override;
};

}  // namespace snibox::ui
