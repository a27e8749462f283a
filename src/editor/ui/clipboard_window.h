#pragma once
// The program's own clipboard ("Snibox-Ablage"): an editor in a hidden window over the
// whole desktop. Its selection is the clipboard's content; it records no undo, is never
// modified, and closing its window only hides it.
#include "editor/ui/editor_window.h"

namespace snibox::ui {
class Desktop;
}

namespace snibox {

// Creates the clipboard window on the desktop (hidden) and makes its editor the
// clipboard editor of the state.
EditorWindow& createClipboardWindow(ui::Desktop& desktop, EditorState& state);

// Shows the clipboard window and makes it the active one.
void showClipboardWindow(EditorWindow& window);

}  // namespace snibox
