#pragma once
// The application object: the screen for the whole run, with the menu bar, the status
// line with its hints, the clock and free-memory views, the screen saver, the entry
// viewer and the entry list, and the dispatch of every command.
#include <memory>
#include <optional>
#include <string>

#include "archive/archive_events.h"
#include "editor/clipboard_bridge.h"
#include "editor/editor_state.h"
#include "ui/history_store.h"
#include "shell/program_state.h"
#include "ui/application.h"

namespace snibox {
class EditorWindow;
}

namespace snibox::shell {

class ClockView;
class HeapView;
class ScreenSaver;
class EntryListWindow;
class EntryViewer;

// Thrown by terminate() once everything is saved, to leave all modal loops.
struct ProgramTerminated {};

class MainApp : public ui::Application, private ArchiveEvents {
public:
    MainApp(ui::Backend& backend, ProgramPlaces places);
    ~MainApp() override;

    // Start-up with its dialogs, the event loop until "~B~eenden", then shutdown.
    void run() override;

    void handleEvent(ui::Event& event) override;
    void idle() override;
    bool filterEvent(ui::Event& event) override;
    // Asked to end from outside (SIGTERM, the terminal closed): ends as after
    // "~B~eenden", storing an edited text and saving a changed archive, without waiting
    // for any answer.
    void terminate() override;
    bool terminating() const { return terminating_; }

    ProgramState& state() { return *state_; }
    ArchiveState& archive() { return state_->archive; }
    EntryListWindow* entryList() const { return entryList_; }
    EntryViewer& viewer() { return *viewer_; }
    ClockView* clockView() const { return clock_; }
    ScreenSaver& screenSaver() { return *saver_; }

    // Shows a message of the program's own (UTF-8 text) and returns the answer.
    ui::CommandId showMessage(std::string_view utf8, std::uint16_t flags);
    // The "Programm-Info" box.
    void showInfo();
    // The load dialog: choose an archive in SwagDir and open it.
    void loadDialog();
    // "Änderungen sichern" and "Änderungen verwerfen" with their confirmation.
    void saveOrDiscard(bool discard);
    void updateCommandStates();
    // The user's shell with the program's prompt; the screen comes back afterwards.
    void dosShell();
    void hideClipboard();
    EditorWindow* clipboardWindow() const { return clipboard_; }
    EditorState& editorState() { return editorState_; }
    ui::HistoryStore& history() { return history_; }

private:
    // ArchiveEvents: how the archive core reaches the screen.
    void showHint(std::uint16_t helpContext) override;
    void showMessage(const ArchiveMessage& message) override;
    void disposeEntryList() override;
    void createEntryList() override;
    void currentEntryChanged(const EntryRecord& record) override;
    void navigationChanged(bool previous, bool next, bool previousMarked, bool nextMarked) override;
    void archiveOpened(bool deleteAllowed) override;

    void startUp();
    void shutDown();
    bool handleCommand(ui::Event& event);
    bool handleBroadcast(ui::Event& event);
    // Esc: ends positioning, or becomes the command that steps back.
    void translateEsc(ui::Event& event);
    void showEntryList();
    void afterArchiveClosed();
    // Closes the archive, saving it; a failed save is reported and the changes dropped.
    void closeOrDrop();
    void disableUnavailableCommands();
    ArchiveState& a() { return state_->archive; }
    int secondsOfDay() const;

    EditorState editorState_;
    ClipboardBridge clipboardBridge_;
    ui::HistoryStore history_;
    std::unique_ptr<ProgramState> state_;
    std::unique_ptr<ScreenSaver> saver_;
    std::unique_ptr<EntryViewer> viewer_;
    EditorWindow* clipboard_ = nullptr;
    ClockView* clock_ = nullptr;
    HeapView* heap_ = nullptr;
    EntryListWindow* entryList_ = nullptr;
    bool entryListWasHidden_ = false;
    bool everOpened_ = false;
    bool terminating_ = false;
    int lastMemorySecond_ = -1;
};

}  // namespace snibox::shell
