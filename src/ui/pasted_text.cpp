#include "ui/pasted_text.h"

#include "platform/codepage437.h"

namespace snibox::ui {

// Pasted control characters are never meant as text and do harm in it: Ctrl+Z ends an
// entry's text and NUL ends a line for many tools, so what follows would be lost; ESC
// and BEL sequences act on whichever terminal later shows an extracted file. Dropped
// rather than shown as glyphs.
Cp437Text pastedText(std::string_view utf8) { return toCp437(utf8, LineEnds::Pasted); }

}  // namespace snibox::ui
