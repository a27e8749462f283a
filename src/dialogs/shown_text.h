#pragma once
// A name as the system gives it and the code-page-437 text that shows it in an input
// line. As long as the line still shows that text, the name itself is meant (so that
// names with bytes code page 437 cannot show come back unchanged); a text the user
// changed is taken as typed, converted from code page 437.
#include <string>
#include <utility>

#include "platform/codepage437.h"

namespace snibox::dialogs {

class ShownText {
public:
    // Remembers the name and returns the text to show.
    const std::string& set(std::string raw) {
        raw_ = std::move(raw);
        shown_ = utf8ToCp437(raw_);
        return shown_;
    }
    // The name meant by the line's text.
    std::string resolve(const std::string& lineText) const { return lineText == shown_ ? raw_ : cp437ToUtf8(lineText); }

private:
    std::string raw_;
    std::string shown_;
};

}  // namespace snibox::dialogs
