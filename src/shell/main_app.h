#pragma once
// The application object: the screen for the whole run, with the menu bar, the status
// line with its hints, the clock and free-memory views, the screen saver, the entry
// viewer and the entry list. It routes every command to its row of the command table
// and does the idle work; the commands themselves live with their subsystems.
#include <memory>
#include <string>
#include <vector>

#include "editor/clipboard_bridge.h"
#include "editor/editor_state.h"
#include "program/program_state.h"
#include "shell/archive_event_reactions.h"
#include "shell/command_table.h"
#include "shell/shell_context.h"
#include "ui/application.h"
#include "ui/history_store.h"

namespace snibox {
class EditorWindow;
}

namespace snibox::shell {

class ClockView;
class HeapView;
class ScreenSaver;
class EntryListWindow;
class EntryViewer;

// Thrown by run() after an end from outside, once every modal loop has ended and
// everything is saved. What could not be saved is named in the notes, for standard error
// once the terminal is restored.
struct ProgramTerminated {
    std::vector<std::string> notes;
    int exitCode() const { return notes.empty() ? 0 : 1; }
};

class MainApp : public ui::Application, public ShellContext {
public:
    MainApp(ui::Backend& backend, ProgramPlaces places);
    ~MainApp() override;

    // Start-up with its dialogs, the event loop until "~B~eenden", then shutdown.
    void run() override;
    // An archive to open at start instead of the remembered one (empty: none).
    void setStartArchive(std::string path) { startArchive_ = std::move(path); }
    // The exit status after run(): 1 when the settings file could not be written at the
    // end, else 0.
    int exitStatus() const { return settingsUnwritten_ ? 1 : 0; }

    void handleEvent(ui::Event& event) override;
    void idle() override;
    bool filterEvent(ui::Event& event) override;
    // Asked to end from outside (SIGTERM, the terminal closed): ends as after
    // "~B~eenden", storing an edited text and saving a changed archive, without waiting
    // for any answer.
    void terminate() override;
    bool terminating() const override { return terminating_; }

    // --- ProgramContext
    ProgramState& state() override { return *state_; }
    EditorState& editorState() override { return editorState_; }
    ui::HistoryStore& history() override { return history_; }
    ui::Application& app() override { return *this; }
    ui::CommandId showMessage(std::string_view utf8, std::uint16_t flags) override;
    void showEntryHeader() override;
    void showEntryText() override;
    void followListSelection() override;
    bool editorMode() const override;
    ProgramMode mode() const override;
    void updateCommandStates() override;
    void enterEditorMode() override;
    void leaveEditorMode() override;
    FileSourceEditor& viewerEditor() override;
    void setViewerTitle(const Cp437Text& subject) override;
    int selectedPlace() const override;
    void redrawEntryList() override;
    void refreshEntryListRange() override;
    void setEntryListTitle(const Cp437Text& title) override;
    void showEntryList() override;
    bool openArchiveFile(const std::string& path, std::uint16_t place) override;
    void closeArchiveFile() override;
    void showClipboard() override;
    void hideClipboard() override;

    // --- ShellContext
    EntryViewer& viewer() override { return *viewer_; }
    EntryListWindow* entryList() const override { return reactions_.entryList(); }
    void disposeArchiveWindows() override;
    bool clipboardShown() const override;
    bool systemClipboardCopies() const override;
    bool systemClipboardPastes() const override;

    ClockView* clockView() const { return clock_; }
    ScreenSaver& screenSaver() { return *saver_; }
    EditorWindow* clipboardWindow() const { return clipboard_; }
    const CommandTable& commandTable() const { return commands_; }

private:
    void startUp();
    // The end after "~B~eenden" (or from outside); false when a failed save sent the
    // user back to the program.
    bool shutDown();
    bool handleCommand(ui::Event& event);
    bool handleBroadcast(ui::Event& event);
    // Esc: ends positioning, or becomes the command that steps back.
    void translateEsc(ui::Event& event);
    void setUpEditorState();
    void setUpSystemClipboard();
    int secondsOfDay() const;

    CommandTable commands_;
    ArchiveEventReactions reactions_;
    EditorState editorState_;
    std::unique_ptr<ClipboardAdapter> clipboardAdapter_;
    ClipboardBridge clipboardBridge_;
    ui::HistoryStore history_;
    std::unique_ptr<ProgramState> state_;
    std::unique_ptr<ScreenSaver> saver_;
    std::unique_ptr<EntryViewer> viewer_;
    EditorWindow* clipboard_ = nullptr;
    ClockView* clock_ = nullptr;
    HeapView* heap_ = nullptr;
    std::string startArchive_;
    bool terminating_ = false;
    bool settingsUnwritten_ = false;
    std::vector<std::string> endNotes_;
    int lastMemorySecond_ = -1;
};

}  // namespace snibox::shell
