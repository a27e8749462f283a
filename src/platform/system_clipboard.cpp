/*
 * Exchanges text with the desktop by running a clipboard program as a child process.
 * fromEnvironment() picks the tool once, and copy() and paste() switch on that stored choice, so a
 * later change of the variables does not reach an existing object. Neither converts anything: both
 * carry UTF-8, and the two clipboardText functions translate to and from the editor's code page.
 */
#include "platform/system_clipboard.h"

#include <cstdlib>

#include "platform/captured_child.h"
#include "platform/codepage437.h"

namespace snibox {

namespace {

bool set(const char* variable) { return variable && *variable; }

}  // namespace

ClipboardTool chooseClipboardTool(const char* waylandDisplay, const char* display,
                                  const std::function<bool(const std::string&)>& installed) {
    // Both programs must be there, since copy() runs one and paste() the other. Otherwise X still
    // gets its chance: with wl-paste missing, DISPLAY ":0" and xclip installed, the result is
    // xclip.
    if (set(waylandDisplay) && installed("wl-copy") && installed("wl-paste")) return ClipboardTool::wayland;
    if (set(display)) {
        if (installed("xclip")) return ClipboardTool::xclip;
        if (installed("xsel")) return ClipboardTool::xsel;
    }
    return ClipboardTool::none;
}

std::string clipboardTextFromCp437(std::span<const std::uint8_t> text) {
    return toUtf8(Cp437View(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())), LineEnds::Unix);
}

std::string clipboardTextToCp437(std::string_view utf8) { return toCp437(utf8, LineEnds::Unix).bytes(); }

SystemClipboard SystemClipboard::fromEnvironment() {
    return SystemClipboard(chooseClipboardTool(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), programInPath));
}

bool SystemClipboard::copy(std::string_view utf8) const {
    switch (tool_) {
        case ClipboardTool::wayland:
            return runCaptured({"wl-copy", "--type", "text/plain;charset=utf-8"}, utf8, false, kTimeLimitMs)
                .succeeded();
        case ClipboardTool::xclip:
            return runCaptured({"xclip", "-selection", "clipboard", "-in"}, utf8, false, kTimeLimitMs).succeeded();
        case ClipboardTool::xsel:
            return runCaptured({"xsel", "--clipboard", "--input"}, utf8, false, kTimeLimitMs).succeeded();
        case ClipboardTool::none: break;
    }
    return false;
}

// Gives nullopt without a tool, when it could not be started or when it ran out of time; a tool
// that ran and failed gives an empty string.
std::optional<std::string> SystemClipboard::paste() const {
    CapturedRun run;
    switch (tool_) {
        case ClipboardTool::wayland:
            // Without --no-newline, wl-paste would add a line end that the copied text never had.
            run = runCaptured({"wl-paste", "--no-newline", "--type", "text/plain"}, {}, true, kTimeLimitMs);
            break;
        case ClipboardTool::xclip:
            run = runCaptured({"xclip", "-selection", "clipboard", "-out"}, {}, true, kTimeLimitMs);
            break;
        case ClipboardTool::xsel: run = runCaptured({"xsel", "--clipboard", "--output"}, {}, true, kTimeLimitMs); break;
        case ClipboardTool::none: return std::nullopt;
    }
    // An empty clipboard makes some tools fail; that is no text, not an error to show.
    if (!run.succeeded()) return run.started && !run.timedOut ? std::optional<std::string>("") : std::nullopt;
    return run.output;
}

}  // namespace snibox
