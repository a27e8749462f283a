#pragma once
// The editor's command numbers. The numbers shared with the program's vocabulary (cut,
// copy, paste, undo, clear, the system-clipboard pair, text start, editor mode off) carry
// the same values as the shell's table; the shell keeps its own constants, the editor
// layer these.
#include "ui/commands.h"

namespace snibox::editor {

using ui::CommandId;

inline constexpr CommandId cmSave = 32;
inline constexpr CommandId cmSaveAs = 33;
inline constexpr CommandId cmCut = 20;
inline constexpr CommandId cmCopy = 21;
inline constexpr CommandId cmPaste = 22;
inline constexpr CommandId cmUndo = 23;
inline constexpr CommandId cmClear = 24;
inline constexpr CommandId cmFind = 82;
inline constexpr CommandId cmReplace = 83;
inline constexpr CommandId cmSearchAgain = 84;
inline constexpr CommandId cmCopyToWindows = 85;
inline constexpr CommandId cmPasteFromWindows = 86;
inline constexpr CommandId cmWriteBlock = 87;
inline constexpr CommandId cmInsertFile = 88;
inline constexpr CommandId cmRightMargin = 89;
inline constexpr CommandId cmToggleWordWrap = 90;
// The entry viewer's "editor mode off".
inline constexpr CommandId cmEditorOff = 224;

inline constexpr CommandId cmCharLeft = 500;
inline constexpr CommandId cmCharRight = 501;
inline constexpr CommandId cmWordLeft = 502;
inline constexpr CommandId cmWordRight = 503;
inline constexpr CommandId cmLineStart = 504;
inline constexpr CommandId cmLineEnd = 505;
inline constexpr CommandId cmLineUp = 506;
inline constexpr CommandId cmLineDown = 507;
inline constexpr CommandId cmPageUp = 508;
inline constexpr CommandId cmPageDown = 509;
inline constexpr CommandId cmTextStart = 510;
inline constexpr CommandId cmTextEnd = 511;
inline constexpr CommandId cmNewLine = 512;
inline constexpr CommandId cmBackSpace = 513;
inline constexpr CommandId cmDelChar = 514;
inline constexpr CommandId cmDelWord = 515;
inline constexpr CommandId cmDelStart = 516;
inline constexpr CommandId cmDelEnd = 517;
inline constexpr CommandId cmDelLine = 518;
inline constexpr CommandId cmInsMode = 519;
inline constexpr CommandId cmStartSelect = 520;
inline constexpr CommandId cmHideSelect = 521;
inline constexpr CommandId cmIndentMode = 522;
// Broadcast: redraw the window title (after a save under a new name).
inline constexpr CommandId cmUpdateTitle = 523;
// Broadcast of the view layer: a scroll bar changed its value.
inline constexpr CommandId cmScrollBarChanged = ui::cmScrollBarChanged;

// Help context of the clipboard window.
inline constexpr std::uint16_t hcClipboardWindow = 0x3900;

}  // namespace snibox::editor
