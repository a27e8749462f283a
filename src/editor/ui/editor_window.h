#pragma once
// The window around a FileSourceEditor, with its scroll bars and indicator (shown while
// the window is active). Its title follows the editor: "Zwischenablage" for the
// clipboard, else the file name, else "Text" for a read-only text, else "Unbenannt".
// The clipboard's window is only hidden when it is closed.
#include <string>

#include "editor/ui/file_source_editor.h"
#include "ui/window.h"

namespace snibox {

class EditorIndicator;

class EditorWindow : public ui::Window {
public:
    static constexpr int kMinWidth = 23;

    EditorWindow(const ui::Rect& bounds, EditorState& state, const std::string& fileName, int number, bool readOnly);

    FileSourceEditor* editor() const { return editor_; }
    EditorIndicator* indicator() const { return indicator_; }
    ui::ScrollBar* horizontalBar() const { return horizontalBar_; }
    ui::ScrollBar* verticalBar() const { return verticalBar_; }

    // The title as the editor's state gives it (code page 437).
    Cp437Text currentTitle() const;

    void close() override;
    void draw() override;
    void handleEvent(ui::Event& event) override;
    void sizeLimits(ui::Point& min, ui::Point& max) const override;
    // The selected window is the active one: its editor shows its bars and indicator
    // and enables its commands.
    void setState(std::uint16_t flag, bool enable) override;

private:
    ui::ScrollBar* horizontalBar_ = nullptr;
    ui::ScrollBar* verticalBar_ = nullptr;
    EditorIndicator* indicator_ = nullptr;
    FileSourceEditor* editor_ = nullptr;
};

}  // namespace snibox
