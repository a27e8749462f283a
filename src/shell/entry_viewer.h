#pragma once
// The entry viewer: a header window over the top six desktop lines with the current
// entry's number, flags, source, date, author, subject, size and keys, and below it a
// text window holding the entry's text in a read-only editor. In editor mode the text
// window covers the desktop and the text can be changed; leaving it stores a changed
// text as the entry's new text.
#include <string>

#include "archive/open_archive.h"
#include "editor/editor_state.h"

namespace snibox {
class EditorWindow;
class FileSourceEditor;
}  // namespace snibox

namespace snibox::ui {
class Window;
}

namespace snibox::shell {

class ShellContext;

// The flag letters of the header view: ►, E, +, -, X or x, ? or C, closed up.
Cp437Text headerFlagLetters(std::uint8_t flags);

class EntryViewer {
public:
    EntryViewer(ShellContext& app, EditorState& editorState);

    // Builds the flag letters and redraws the header window (creating it hidden first).
    void showEntryHeader();
    // Replaces the text window's text by the current entry's text, cursor at its start
    // (creating the window hidden first). A hidden window stays hidden.
    void showEntryText();
    // Makes the entry selected in the list current when it is not already.
    void followListSelection();
    // The text window's editor holding the current entry's text: the text is loaded
    // first when the window holds another entry's text or none (the viewer never shown,
    // the list moved on). Editor mode keeps the text being edited.
    FileSourceEditor& currentEntryText();
    void enterEditorMode();
    void leaveEditorMode();
    // Shows both windows (the viewer) or hides them.
    void show();
    void hide();
    // Disposes of both windows (after a failed load).
    void dispose();
    void setTitle(const Cp437Text& subject);

    bool editorMode() const;
    ui::Window* headerWindow() const { return header_; }
    EditorWindow* textWindow() const { return text_; }
    // The text window's editor, the window created hidden first when needed.
    FileSourceEditor& editor();
    const Cp437Text& flagLetters() const { return flagLetters_; }

private:
    void createHeaderWindow();
    void createTextWindow();
    // Stores the edited text as the entry's text; false when it could not be reloaded.
    bool storeEditedText();
    // Does the text window hold the current entry's text, as loaded from the archive?
    bool holdsCurrentEntry();

    ShellContext& app_;
    EditorState& editorState_;
    ui::Window* header_ = nullptr;
    EditorWindow* text_ = nullptr;
    Cp437Text flagLetters_;
    bool editing_ = false;          // editor mode, between enterEditorMode and leaving it
    std::uint16_t heldNumber_ = 0;  // the entry whose text the window got; 0: none
};

}  // namespace snibox::shell
