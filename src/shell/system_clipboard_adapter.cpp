/*
 * Carries text between the editor's code page 437 bytes and the UTF-8 of the clipboard tool or
 * terminal.
 */
#include "shell/system_clipboard_adapter.h"

#include "ui/pasted_text.h"

namespace snibox::shell {

SystemClipboardAdapter::SystemClipboardAdapter(SystemClipboard tool, std::function<bool(std::string_view)> terminalCopy)
    : tool_(tool), terminalCopy_(std::move(terminalCopy)) {}

bool SystemClipboardAdapter::setText(std::span<const std::uint8_t> text) {
    const std::string utf8 = clipboardTextFromCp437(text);
    // A tool that is present decides the result alone: if its copy fails, the terminal is not
    // tried.
    if (tool_.present()) return tool_.copy(utf8);
    return terminalCopy_ && terminalCopy_(utf8);
}

std::optional<std::string> SystemClipboardAdapter::getText() {
    const std::optional<std::string> utf8 = tool_.paste();
    if (!utf8) return std::nullopt;
    // The same rule as a paste from the terminal.
    return ui::pastedText(*utf8).bytes();
}

}  // namespace snibox::shell
