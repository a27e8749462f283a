#pragma once
// A small dialog that asks for one text: a title, a label, an input line of the given
// capacity, "O~K~" and "~A~bbrechen".
#include <string>
#include <string_view>

#include "ui/event.h"
#include "ui/rect.h"

namespace snibox::ui {

class Application;

// Texts in code page 437. value is shown first and holds the answer after cmOK; returns
// the ending command (cmOK or cmCancel). Centred on the desktop unless bounds are given.
CommandId inputBox(Application& app, std::string_view title, std::string_view label, std::string& value, int capacity);
CommandId inputBox(Application& app, const Rect& bounds, std::string_view title, std::string_view label,
                   std::string& value, int capacity);

}  // namespace snibox::ui
