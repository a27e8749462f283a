#pragma once
// A small dialog that asks for one text: a title, a label, an input line of the given
// capacity, "O~K~" and "~A~bbrechen".
#include "platform/codepage437.h"
#include "ui/event.h"
#include "ui/rect.h"

namespace snibox::ui {

class Application;

// value is shown first and holds the answer after cmOK; returns
// the ending command (cmOK or cmCancel). Centred on the desktop unless bounds are given.
CommandId inputBox(Application& app, Cp437View title, Cp437View label, Cp437Text& value, int capacity);
CommandId inputBox(Application& app, const Rect& bounds, Cp437View title, Cp437View label, Cp437Text& value,
                   int capacity);

}  // namespace snibox::ui
