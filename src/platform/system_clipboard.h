#pragma once
// The desktop's clipboard through its command-line tools: wl-copy and wl-paste under
// Wayland (WAYLAND_DISPLAY set), else xclip or xsel under X (DISPLAY set). Each tool runs
// from an argument vector with a time limit. The texts are the editor's on one side
// (code page 437, CR LF) and the desktop's on the other (UTF-8, LF).
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace snibox {

enum class ClipboardTool { none, wayland, xclip, xsel };

// The tool to use, from the two variables and what is installed.
ClipboardTool chooseClipboardTool(const char* waylandDisplay, const char* display,
                                  const std::function<bool(const std::string&)>& installed);

// Code page 437 with CR LF -> UTF-8 with LF.
std::string clipboardTextFromCp437(std::span<const std::uint8_t> text);
// UTF-8 -> code page 437 ("?" for what it lacks), a LF without CR before it -> CR LF.
std::string clipboardTextToCp437(std::string_view utf8);

class SystemClipboard {
public:
    static constexpr int kTimeLimitMs = 2000;

    explicit SystemClipboard(ClipboardTool tool) : tool_(tool) {}
    // The tool chosen from the environment and PATH.
    static SystemClipboard fromEnvironment();

    ClipboardTool tool() const { return tool_; }
    bool present() const { return tool_ != ClipboardTool::none; }
    // Hands UTF-8 text to the clipboard; false when the tool failed or took too long.
    bool copy(std::string_view utf8) const;
    // The clipboard's UTF-8 text, or nothing when the tool failed or took too long.
    std::optional<std::string> paste() const;

private:
    ClipboardTool tool_;
};

}  // namespace snibox
