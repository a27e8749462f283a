#pragma once
// The editor view: the editing model on the screen, with its keyboard (four key tables
// with the prefixes Ctrl+Q, Ctrl+K and Ctrl+O), mouse, commands, scroll bars and
// indicator, search and replace, the right margin, and copy, cut and paste through the
// program's own clipboard (and, where it is available, the system clipboard).
//
// Drawing keeps the formatted rows of the view: a change that touches one line
// formats that line again, a change of more formats the view.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_model.h"
#include "editor/ui/editor_commands.h"
#include "platform/codepage437.h"
#include "ui/scroll_bar.h"
#include "ui/view.h"

namespace snibox {

class EditorIndicator;

class SourceEditor : public ui::View, public EditorModel {
public:
    SourceEditor(const ui::Rect& bounds, ui::ScrollBar* horizontalBar, ui::ScrollBar* verticalBar,
                 EditorIndicator* indicator, EditorState& state, std::size_t bufferSize, bool readOnly);

    // The state shared by all editors (View::state() is the view's state flags).
    EditorState& editorState() const { return EditorModel::state(); }
    using ui::View::state;

    ui::ScrollBar* horizontalBar() const { return horizontalBar_; }
    ui::ScrollBar* verticalBar() const { return verticalBar_; }
    EditorIndicator* indicator() const { return indicator_; }
    // The pending prefix: 0 none, 1 Ctrl+Q, 2 Ctrl+K, 3 Ctrl+O.
    std::uint8_t keyState() const { return keyState_; }

    // --- the framework's operations
    void draw() override;
    void handleEvent(ui::Event& event) override;
    void setState(std::uint16_t flag, bool enable) override;
    void changeBounds(const ui::Rect& bounds) override;
    ui::PaletteView getPalette() const override;
    bool valid(ui::CommandId command) override;

    // Enables and disables the editor's commands for its state (all off while inactive).
    virtual void updateCommands();

    // --- search and replace
    // Searches text from the cursor on with the options of EditorFlag; selects the match
    // (or, with copyRestOfLine, copies the rest of its line into foundText).
    bool search(std::string_view text, std::uint16_t options);
    void find();
    void replace();
    void doSearchReplace();
    // The right-margin dialog; only 30 to 256 are taken.
    void setRightMargin();
    // The word at or before the cursor with the blanks that follow it; the text, cursor
    // and selection stay as they were.
    Cp437Text wordAtCursor();

    // --- clipboards
    bool clipCopy();
    void clipCut();
    void clipPaste();
    bool winCopy();
    void winPaste();

    // Rows formatted since construction (a measure of redrawing).
    std::size_t formattedRows() const { return formattedRows_; }

protected:
    void onUpdate(std::uint8_t flags) override;
    // The modifiers of the key or mouse event being handled (0 for other events).
    std::uint8_t eventModifiers() const { return eventModifiers_; }
    bool shiftHeld() const;
    bool altHeld() const;
    // Runs one command of the editor's table; false when the command is not one of them.
    bool runCommand(ui::CommandId command, std::uint8_t selectMode);
    void setCommandState(ui::CommandId command, bool enable);

private:
    void handleMouse(ui::Event& event, std::uint8_t selectMode);
    // The mouse wheel: kWheelLines lines a notch (negative: up).
    void scrollByWheel(int notches);
    static constexpr int kWheelLines = 3;
    void formatRow(int row, std::size_t lineStartPos);

    ui::ScrollBar* horizontalBar_;
    ui::ScrollBar* verticalBar_;
    EditorIndicator* indicator_;
    std::uint8_t keyState_ = 0;
    std::uint8_t eventModifiers_ = 0;
    // The formatted rows of the view and which of them must be formatted again.
    std::vector<std::vector<DrawCell>> rows_;
    std::vector<bool> rowDirty_;
    std::size_t formattedRows_ = 0;
};

}  // namespace snibox
