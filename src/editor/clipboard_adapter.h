#pragma once
// The system's clipboard as the bridge sees it: opened and closed around each transfer,
// carrying the editor's text (code page 437, CR LF line ends). An adapter below it does
// the talking to the system and the conversions.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace snibox {

class ClipboardAdapter {
public:
    virtual ~ClipboardAdapter() = default;
    // What this system offers: copying alone (to the terminal) or both directions.
    virtual bool canCopy() const = 0;
    virtual bool canPaste() const = 0;
    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool empty() = 0;
    virtual bool setText(std::span<const std::uint8_t> text) = 0;
    // The clipboard's text, or nothing when it could not be fetched.
    virtual std::optional<std::string> getText() = 0;
};

}  // namespace snibox
