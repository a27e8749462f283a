#pragma once
// The bridge's adapter on this system: the desktop's clipboard tool where there is one,
// else the terminal's own clipboard for copying (OSC 52), with nothing to paste from.
#include <functional>
#include <string_view>

#include "editor/clipboard_adapter.h"
#include "platform/system_clipboard.h"

namespace snibox::shell {

class SystemClipboardAdapter : public ClipboardAdapter {
public:
    // terminalCopy is empty where the terminal offers no clipboard of its own.
    SystemClipboardAdapter(SystemClipboard tool, std::function<bool(std::string_view)> terminalCopy);

    bool canCopy() const override { return tool_.present() || static_cast<bool>(terminalCopy_); }
    bool canPaste() const override { return tool_.present(); }
    // The tools open and close nothing: each transfer is one run of a tool.
    bool open() override { return true; }
    bool close() override { return true; }
    bool empty() override { return true; }
    bool setText(std::span<const std::uint8_t> text) override;
    std::optional<std::string> getText() override;

private:
    SystemClipboard tool_;
    std::function<bool(std::string_view)> terminalCopy_;
};

}  // namespace snibox::shell
