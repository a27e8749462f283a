/*
 * Sets up the editor window that holds the program's clipboard text and hands its ownership to the
 * desktop; the shared state keeps a bare pointer to the editor inside.
 */
#include "editor/ui/clipboard_window.h"

#include "editor/ui/editor_commands.h"
#include "ui/desktop.h"

namespace snibox {

EditorWindow& createClipboardWindow(ui::Desktop& desktop, EditorState& state) {
    auto window = std::make_unique<EditorWindow>(desktop.getExtent(), state, std::string{}, ui::wnNoNumber, false);
    // Taken before the move below leaves the pointer empty.
    EditorWindow& w = *window;
    w.setOption(ui::ofFullDesktop, true);
    w.setHelpCtx(editor::hcClipboardWindow);
    w.editor()->canUndo = false;
    state.clipboardEditor = w.editor();
    w.hide();
    desktop.insert(std::move(window));
    w.hide();
    return w;
}

void showClipboardWindow(EditorWindow& window) {
    window.show();
    window.select();
}

}  // namespace snibox
