/*
 * Puts a file editor inside a window frame and wires it to two scroll bars and an indicator.
 * Selecting the window also makes it active, and the active state is what makes an editor show
 * those three and enable its commands. The title is not kept in step by hand but computed from the
 * editor again at each draw and on the title broadcast.
 */
#include "editor/ui/editor_window.h"

#include "editor/ui/editor_indicator.h"
#include "platform/codepage437.h"
#include "ui/frame.h"

namespace snibox {

using namespace snibox::editor;

EditorWindow::EditorWindow(const ui::Rect& bounds, EditorState& state, const std::string& fileName, int number,
                           bool readOnly)
    : Window(bounds, Cp437View(), number) {
    const int w = width();
    const int h = height();
    // The indicator takes columns 2 to 17 of the bottom row and this bar starts at 18, so a change
    // to one rectangle needs the other adjusted. At the minimum width of 23 the bar keeps 3
    // columns.
    horizontalBar_ = add<ui::ScrollBar>(ui::Rect(18, h - 1, w - 2, h));
    horizontalBar_->setGrowMode(ui::gfGrowLoY | ui::gfGrowHiY | ui::gfGrowHiX);
    horizontalBar_->hide();
    verticalBar_ = add<ui::ScrollBar>(ui::Rect(w - 1, 1, w, h - 1));
    verticalBar_->setGrowMode(ui::gfGrowLoX | ui::gfGrowHiX | ui::gfGrowHiY);
    verticalBar_->hide();
    indicator_ = add<EditorIndicator>(ui::Rect(2, h - 1, 18, h));
    indicator_->hide();
    // Created last, because the editor's constructor takes the pointers to the bars and the
    // indicator and already runs an update.
    editor_ = add<FileSourceEditor>(
        getExtent().grown(-1, -1), horizontalBar_, verticalBar_, indicator_, state, fileName, readOnly);
    title_ = currentTitle();
}

Cp437Text EditorWindow::currentTitle() const {
    if (!editor_) return {};
    if (editor_->isClipboard()) return Cp437View("Zwischenablage");
    if (!editor_->fileName.empty()) return toCp437(editor_->fileName, LineEnds::Glyphs);
    if (editor_->readOnly) return Cp437View("Text");
    return Cp437View("Unbenannt");
}

void EditorWindow::close() {
    if (editor_ && editor_->isClipboard()) {
        hide();
        return;
    }
    Window::close();
}

void EditorWindow::draw() {
    // The title follows the editor: a read-only switch or a new name shows at once.
    title_ = currentTitle();
    Window::draw();
}

void EditorWindow::handleEvent(ui::Event& event) {
    Window::handleEvent(event);
    if (event.what == ui::evBroadcast && event.message.command == cmUpdateTitle) {
        title_ = currentTitle();
        // Repainting the frame is enough, since the title is the one thing that changed.
        if (frame()) frame()->drawView();
        clearEvent(event);
    }
}

void EditorWindow::sizeLimits(ui::Point& min, ui::Point& max) const {
    Window::sizeLimits(min, max);
    min.x = std::max(min.x, kMinWidth);
}

}  // namespace snibox

namespace snibox {

void EditorWindow::setState(std::uint16_t flag, bool enable) {
    Window::setState(flag, enable);
    // The inner call passes sfActive alone, so it does not come back into this branch. The
    // comparison skips it when the active state already matches.
    if ((flag & ui::sfSelected) && getState(ui::sfActive) != enable) {
        setState(ui::sfActive, enable);
    }
}

}  // namespace snibox
