#pragma once
// The bottom line: the key items of the definition whose help-context range holds the
// focused view's context, then the hint for that context. An item with an empty text is
// hidden, but its key still works. Keys of items whose command is disabled do nothing.
#include <functional>
#include <vector>

#include "platform/codepage437.h"
#include "ui/view.h"

namespace snibox::ui {

struct StatusItem {
    Cp437Text text;  // "~Alt+X~ Feierabend"; empty: hidden
    kb::KeyCode key = kb::kNoKey;
    CommandId command = 0;
};

struct StatusDef {
    std::uint16_t minCtx = 0;
    std::uint16_t maxCtx = 0xFFFF;
    std::vector<StatusItem> items;
};

class StatusLine : public View {
public:
    // The hint text for a help context; empty for none.
    using HintFunction = std::function<Cp437Text(std::uint16_t)>;

    StatusLine(const Rect& bounds, std::vector<StatusDef> defs, HintFunction hint = {});

    void draw() override;
    void handleEvent(Event& event) override;
    PaletteView getPalette() const override;
    // Follows the focus chain's help context (called on idle).
    void update();
    // Shows the items and hint of a context now (progress hints), until the next update
    // finds a different context.
    void setContext(std::uint16_t ctx);
    std::uint16_t context() const { return ctx_; }
    const StatusDef* currentDef() const;
    void setHint(HintFunction hint) { hint_ = std::move(hint); }

private:
    // The item at local column x, or nullptr.
    const StatusItem* itemAt(int x) const;

    std::vector<StatusDef> defs_;
    HintFunction hint_;
    std::uint16_t ctx_ = 0;
    bool known_ = false;
    Cp437Text shownHint_;
    const StatusItem* pressed_ = nullptr;
};

}  // namespace snibox::ui
