#pragma once
// What a command's handler, the viewer and the entry list get of the program: its state,
// the two windows (entry viewer and entry list) through the refreshes they offer,
// messages, modal execution and the command set. The shell implements it; a test builds
// the whole program and hands its context to the command under test.
#include <cstdint>
#include <string>
#include <string_view>

#include "program/program_mode.h"
#include "program/program_state.h"
#include "ui/commands.h"

namespace snibox {
class FileSourceEditor;
struct EditorState;
}  // namespace snibox

namespace snibox::ui {
class Application;
class HistoryStore;
}  // namespace snibox::ui

namespace snibox {

class ProgramContext {
public:
    virtual ~ProgramContext() = default;

    // --- state
    virtual shell::ProgramState& state() = 0;
    ArchiveState& archive() { return state().archive; }
    Settings& settings() { return state().settings; }
    virtual EditorState& editorState() = 0;
    virtual ui::HistoryStore& history() = 0;
    // True while the program ends from outside: nobody is there to answer a question.
    virtual bool terminating() const = 0;

    // --- the screen: execView, the desktop, enabling and disabling commands
    virtual ui::Application& app() = 0;
    // A message of the program's own (UTF-8 text) with message-box flags; the answer.
    virtual ui::CommandId showMessage(std::string_view utf8, std::uint16_t flags) = 0;
    // (Flags with a time-out in bits 12..15 close the box by themselves.)

    // --- the entry viewer
    virtual void showEntryHeader() = 0;
    virtual void showEntryText() = 0;
    // Makes the entry selected in the list current when it is not already.
    virtual void followListSelection() = 0;
    virtual bool editorMode() const = 0;
    // No archive, viewing, editing or positioning: what the command states follow.
    virtual ProgramMode mode() const = 0;
    // Computes every command's state anew from the mode and the archive state: a
    // command that changed either ends with it.
    virtual void updateCommandStates() = 0;
    virtual void enterEditorMode() = 0;
    virtual void leaveEditorMode() = 0;
    // The text window's editor (created hidden when needed) holding the current entry's
    // text: every command that reads the viewer's text gets it here, and the text is
    // loaded first when the window holds another entry's text or none. In editor mode it
    // is the text being edited.
    virtual FileSourceEditor& viewerEditor() = 0;
    virtual void setViewerTitle(const Cp437Text& subject) = 0;

    // --- the entry list
    // The list's selected place (0-based), or -1 without a list.
    virtual int selectedPlace() const = 0;
    virtual void redrawEntryList() = 0;
    // The list's range follows the index (after an entry was added).
    virtual void refreshEntryListRange() = 0;
    virtual void setEntryListTitle(const Cp437Text& title) = 0;
    // Hides the viewer and the clipboard window and shows the entry list, active.
    virtual void showEntryList() = 0;

    // --- archives
    // Closes the open archive and opens path at place as the load dialog does; on
    // failure the program is left without an archive and its windows. When the open
    // archive's changes cannot be saved, it stays open with all of them (a box says why)
    // and nothing else is opened. True on success.
    virtual bool openArchiveFile(const std::string& path, std::uint16_t place) = 0;
    // Closes the open archive (saving its changes) and disposes of its windows: the
    // program has no open archive until openArchiveFile.
    virtual void closeArchiveFile() = 0;

    // --- the clipboard window
    virtual void showClipboard() = 0;
    virtual void hideClipboard() = 0;
};

}  // namespace snibox
