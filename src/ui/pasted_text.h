#pragma once
// What a paste puts into the program's text, whichever way it came: the terminal's
// bracketed paste and the desktop's clipboard follow this one rule.
#include <string_view>

#include "platform/codepage437.h"

namespace snibox::ui {

// UTF-8 text as the program's: code page 437 ("?" for what it lacks), every line end
// (CR LF, a lone CR, a lone LF) as CR LF, Tab kept, every other control character
// (0x00..0x1F, 0x7F) dropped.
Cp437Text pastedText(std::string_view utf8);

}  // namespace snibox::ui
