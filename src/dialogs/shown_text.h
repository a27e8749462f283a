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
    const Cp437Text& set(std::string raw) {
        raw_ = std::move(raw);
        shown_ = toCp437(raw_, LineEnds::Glyphs);
        return shown_;
    }
    // The name meant by the line's text.
    std::string resolve(const Cp437Text& lineText) const {
        return lineText == shown_ ? raw_ : toUtf8(lineText, LineEnds::Glyphs);
    }

private:
    std::string raw_;
    Cp437Text shown_;
};

}  // namespace snibox::dialogs
