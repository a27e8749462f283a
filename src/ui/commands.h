#pragma once
// The view layer's own command numbers. The program's commands use 20..24, 36, 85, 86,
// 100..255, 270.., 510, 800.., 1226.., 9000.. and 50000/50001; the numbers below stay
// clear of those (cmQuit, cmMenu, cmOK .. cmNo and cmListItemSelected are shared with
// the program's table on purpose).
#include "ui/event.h"

namespace snibox::ui {

inline constexpr CommandId cmValid = 0;  // valid(cmValid): may the view be used at all
inline constexpr CommandId cmQuit = 1;
inline constexpr CommandId cmError = 2;
inline constexpr CommandId cmMenu = 3;  // open the menu bar
inline constexpr CommandId cmClose = 4;
inline constexpr CommandId cmZoom = 5;
inline constexpr CommandId cmResize = 6;  // move or resize the current window by keyboard
inline constexpr CommandId cmNext = 7;
inline constexpr CommandId cmPrev = 8;
inline constexpr CommandId cmHelp = 9;
inline constexpr CommandId cmOK = 10;
inline constexpr CommandId cmCancel = 11;
inline constexpr CommandId cmYes = 12;
inline constexpr CommandId cmNo = 13;
inline constexpr CommandId cmDefault = 14;  // press the default button

// Broadcasts of the view layer (none of them can be disabled).
inline constexpr CommandId cmReceivedFocus = 50;  // info: the view that got the focus
inline constexpr CommandId cmReleasedFocus = 51;  // info: the view that lost it
inline constexpr CommandId cmCommandSetChanged = 52;
inline constexpr CommandId cmScrollBarChanged = 53;  // info: the scroll bar
inline constexpr CommandId cmScrollBarClicked = 54;  // info: the scroll bar
inline constexpr CommandId cmSelectWindowNum = 55;   // value: the window number
inline constexpr CommandId cmListItemSelected = 56;  // info: the list viewer; value: the item
inline constexpr CommandId cmRecordHistory = 57;     // input lines store their text in their history
inline constexpr CommandId cmGrabDefault = 58;       // a button takes over the default role
inline constexpr CommandId cmReleaseDefault = 59;    // ... and gives it back
inline constexpr CommandId cmListItemFocused = 60;   // info: the list viewer; value: the item

// The message-box time-out: cmSetTimeout (value: seconds) goes to the application, which
// hands it to its time-out counter (the program's clock view); when the counter runs
// out, cmTimeout is sent to the desktop, and a message box with a time-out takes it as Esc.
inline constexpr CommandId cmSetTimeout = 50000;
inline constexpr CommandId cmTimeout = 50001;

}  // namespace snibox::ui
