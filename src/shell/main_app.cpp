#include "shell/main_app.h"

#include <cstdlib>

#include "archive/archive_operations.h"
#include "editor/ui/clipboard_window.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/editor_indicator.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/file_source_editor.h"
#include "output/ui/output_services.h"
#include "platform/available_memory.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/archive_reports.h"
#include "program/command_ids.h"
#include "shell/archive_file_commands.h"
#include "shell/clock_view.h"
#include "shell/command_states.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"
#include "shell/exit_cleanup.h"
#include "shell/heap_view.h"
#include "shell/hint_texts.h"
#include "shell/menu_building.h"
#include "shell/program_end.h"
#include "shell/recovery.h"
#include "shell/save_reports.h"
#include "shell/screen_saver.h"
#include "shell/system_clipboard_adapter.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/status_line.h"

namespace snibox::shell {

MainApp::MainApp(ui::Backend& backend, ProgramPlaces places) : Application(backend), reactions_(*this) {
    state_ = std::make_unique<ProgramState>(reactions_, std::move(places));
    // Inactive blue windows keep their bright frame; entry 63 is yellow on red.
    colors()[63] = 0x4E;
    colors()[8] = colors()[9];

    setMenuBar(std::make_unique<ui::MenuBar>(menuBarBounds(), buildMenuBar()));
    setStatusLine(std::make_unique<ui::StatusLine>(statusLineBounds(), buildStatusLine(), [this](std::uint16_t ctx) {
        bool selectedDeleted = false;
        if (ctx == 0x0405 && entryList() && archive().archiveOpen) {
            const int place = entryList()->selectedPlace();
            if (place >= 0 && place < static_cast<int>(archive().entryIndex.size()))
                selectedDeleted = hasFlag(archive().entryIndex[static_cast<std::size_t>(place)], efDeleted);
        }
        return dosText(hintFor(ctx, selectedDeleted));
    }));

    setUpEditorState();

    clipboard_ = &createClipboardWindow(*desktop(), editorState_);
    clipboard_->setHelpCtx(hcClipboardWindow);
    setUpSystemClipboard();

    clock_ = add<ClockView>(ui::Rect(width() - 9, 0, width(), 1));
    heap_ = add<HeapView>(ui::Rect(width() - 18, height() - 1, width(), height()));
    saver_ = std::make_unique<ScreenSaver>(secondsOfDay());
    viewer_ = std::make_unique<EntryViewer>(*this, editorState_);
    archive().setWorkingFilePath(addBackslash(state_->places.workDirectory()) + kWorkingFileName);
    updateCommandStates();
}

// The desktop's clipboard through its tool, else the terminal's for copying only.
void MainApp::setUpSystemClipboard() {
    std::function<bool(std::string_view)> terminalCopy;
    if (backend().hasTerminalClipboard())
        terminalCopy = [this](std::string_view utf8) { return backend().copyToTerminalClipboard(utf8); };
    clipboardAdapter_ = std::make_unique<SystemClipboardAdapter>(SystemClipboard::fromEnvironment(), terminalCopy);
    clipboardBridge_.setAdapter(clipboardAdapter_.get());
    clipboardBridge_.setWarning([this](ClipboardWarning warning) {
        showMessage(warning == ClipboardWarning::inUse
                        ? "Windows-Clipboard wird von einer anderen Anwendung benutzt und läßt sich nicht schließen"
                        : "Der Text passt nicht durch die Windows-Ablage:\nhöchstens " +
                              std::to_string(kTransferBlockSize) + " Byte.",
                    ui::mfWarning | ui::mfOKButton);
    });
}

// Every editor message and file dialog goes through one callback.
void MainApp::setUpEditorState() {
    EditorDialogEnvironment environment;
    environment.exportDir = [this] { return state_->settings.ExportDir; };
    environment.importDir = [this] { return state_->settings.ImportDir; };
    environment.entryNumber = [this] { return archive().display.number; };
    environment.history = &history_;
    // While the program ends from outside nobody is there to answer: every question is
    // answered at once as if cancelled.
    editorState_.editorDialog = [this, dialog = makeEditorDialog(*this, std::move(environment))](
                                    EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
        return terminating_ ? kDialogCancel : dialog(kind, info);
    };
    editorState_.messageBox = [this, box = makeEditorMessageBox(*this)](Cp437View text,
                                                                        std::uint16_t flags) -> std::uint16_t {
        return terminating_ ? ui::cmCancel : box(text, flags);
    };
    editorState_.clipboardBridge = &clipboardBridge_;
    editorState_.minKBDiskFree = [this] { return static_cast<std::int64_t>(archive().minKBDiskFree); };
    installOutputServices(*this);
}

// Defined here because the header only forward-declares ScreenSaver and EntryViewer, and their
// unique_ptrs need the complete types to delete them.
MainApp::~MainApp() = default;

int MainApp::secondsOfDay() const {
    // Gives 0 to 86399 for ordinary times, for example 3723 at 01:02:03. The cast lets this const
    // method reach clock().
    const std::tm t = const_cast<MainApp*>(this)->clock().localTime();
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

ui::CommandId MainApp::showMessage(std::string_view utf8, std::uint16_t flags) {
    if (terminating_) return ui::cmCancel;
    return ui::messageBox(*this, dosText(utf8), flags);
}

void MainApp::terminate() {
    if (terminating_) return;
    terminating_ = true;
    // The open modal loops end as if cancelled; run() then ends the program.
    requestEnd();
}

void MainApp::run() {
    startUp();
    for (;;) {
        Application::run();
        if (terminating_) break;
        if (shutDown()) return;
    }
    // An end from outside, with no command running any more: the text being edited is
    // stored or rescued, the archive and the settings saved without a question.
    if (viewer_->editorMode()) viewer_->leaveEditorMode();
    if (viewer_->editorMode()) rescueEditedText(*this, endNotes_);
    shutDown();
    // Hands what could not be saved to main(), which tells it once the terminal is
    // itself again.
    throw ProgramTerminated{std::move(endNotes_)};
}

void MainApp::startUp() {
    ProgramState& s = *state_;
    const IniReadResult read = s.ini.readIni(s.places);
    if (read.lineError) {
        Cp437Text text;
        for (const Cp437Text& line : iniLineErrorText(*read.lineError)) {
            if (!text.empty()) text += '\n';
            text += line;
        }
        ui::messageBox(*this, text, ui::mfError | ui::mfOKButton);
    } else if (read.ioError) {
        showMessage(ui::ioErrorText(*read.ioError), ui::mfError | ui::mfOKButton);
    }
    const SettingsLoaded loaded = loadSettings(s.settings, s.ini, s.archive, s.places);
    showOpeningMessages(*this, loaded.messages);
    const bool reopened = loaded.reopened;
    if (reopened) offerRecovery(*this);
    // An archive named on the command line takes the remembered one's place; one that
    // cannot be opened leaves the choice to the load dialog.
    if (!startArchive_.empty()) {
        if (!fileExists(startArchive_))
            showMessage("Das Archiv " + startArchive_ + "\ngibt es nicht.", ui::mfError | ui::mfOKButton);
        if (!openArchiveFile(startArchive_, 0)) loadDialog(*this);
    } else if (!reopened) {
        loadDialog(*this);
    }
    showArchiveMessages(*this, checkDiskSpace(archive()).messages);
}

bool MainApp::shutDown() {
    bool keepWorkingFile = false;
    if (!saveBeforeEnd(*this, endNotes_, keepWorkingFile)) return false;
    ProgramState& s = *state_;
    std::optional<std::uint16_t> place;
    if (entryList()) place = static_cast<std::uint16_t>(entryList()->selectedPlace());
    saveSettings(s.settings, s.ini, s.archive, place);
    const IniWriteResult written = s.ini.writeIni(iniWriteDirectory(s.settings.EinstellungenMerken, s.places));
    if (written.ok && s.settings.has(kIniInProgramDir)) removeShadowingIni(s.places, !s.ini.readWasClean());
    // Settings that did not reach the file are lost work: the run ends with status 1.
    settingsUnwritten_ = !written.ok;
    if (!written.ok) {
        // The box names the file and the reason below the program's own words; an end
        // from outside has nobody to show it to and leaves it for standard error.
        std::string where = written.path;
        if (!where.empty()) where.append(": ").append(written.systemText);
        if (terminating_) {
            endNotes_.push_back(iniWriteErrorText() + (where.empty() ? "" : " " + where));
        } else {
            std::string text = iniWriteErrorText();
            if (!where.empty()) text.append(1, '\n').append(where);
            showMessage(text, ui::mfError | ui::mfOKButton);
        }
    }
    s.ini.releaseIni();
    if (keepWorkingFile) {
        s.archive.closeKeepingWorkingFile();
    } else {
        // Everything is saved or given up by now: only what closing had to say besides.
        showArchiveMessages(*this, closeArchive(s.archive).messages);
    }
    removeScratchFiles(s.settings, s.places.currentDirectory);
    return true;
}

// --- idle, events

void MainApp::idle() {
    Application::idle();
    if (saver_->active()) {
        // Hundredths of the current second: 12345 ms gives 1234, then 34.
        const std::int64_t hundredths = (clock().nowMs() / 10) % 100;
        if (saver_->animate(screen(), static_cast<int>(hundredths))) backend().present(screen());
        return;
    }
    if (saver_->checkStart(secondsOfDay())) return;
    const std::tm t = clock().localTime();
    clock_->update(t.tm_hour, t.tm_min, t.tm_sec);
    // The free memory is asked for once a second, not at every idle turn.
    if (t.tm_sec != lastMemorySecond_) {
        // The initial -1 matches no second, so the first idle turn already asks.
        lastMemorySecond_ = t.tm_sec;
        heap_->update(availableMemory());
    }
    updateCommandStates();
}

bool MainApp::filterEvent(ui::Event& event) {
    if (event.what == ui::evNothing) return false;
    // The event that ends the saver is reported as filtered, so a key pressed to wake the screen
    // does nothing else.
    if (saver_->noteActivity(secondsOfDay())) {
        invalidate();
        return true;
    }
    return false;
}

void MainApp::translateEsc(ui::Event& event) {
    if (event.what != ui::evKeyDown || event.key.code != kb::kEsc) return;
    EntryListWindow* list = entryList();
    if (list && list->positioning()) {
        list->cancelPositioning();
        return;
    }
    // Esc is the editor's own key while editing.
    if (mode() == ProgramMode::Editing) return;
    ui::View* active = desktop()->activeWindow();
    if (!active || !active->visible()) {
        clearEvent(event);
        return;
    }
    if (active == list)
        event = ui::Event::command(cmChangeArchive);
    else if (active == viewer_->textWindow())
        event = ui::Event::command(cmEntryList);
    else if (active == clipboard_) {
        // The clipboard window shown beside the viewer closes and gives the viewer back.
        hideClipboard();
        if (ui::View* text = viewer_->textWindow(); text && text->visible())
            text->select();
        else if (list && list->visible())
            list->select();
        clearEvent(event);
    }
}

void MainApp::handleEvent(ui::Event& event) {
    translateEsc(event);
    Application::handleEvent(event);
    if ((event.what == ui::evCommand && handleCommand(event)) ||
        (event.what == ui::evBroadcast && handleBroadcast(event)))
        clearEvent(event);
    // A journal that could not be written is told once, after the command or key that
    // ran into it.
    reportJournalFailure(*this);
}

bool MainApp::handleCommand(ui::Event& event) {
    if (event.message.command == ui::cmSetTimeout) {
        clock_->setTimeout(static_cast<std::uint8_t>(event.message.infoValue & 0xFF));
        return true;
    }
    const CommandHandler handler = commands_.find(event.message.command);
    if (!handler) return false;
    handler(*this, event);
    // Every command ends with the states that follow from what it changed.
    updateCommandStates();
    return true;
}

bool MainApp::handleBroadcast(ui::Event& event) {
    if (event.message.command == cmShowEntry) {
        // Without an open archive the broadcast is consumed, but no window changes.
        if (!archive().archiveOpen) return true;
        viewer_->show();
        hideClipboard();
        if (entryList()) entryList()->hide();
        return true;
    }
    return false;
}

// --- the context the commands get

void MainApp::showEntryHeader() { viewer_->showEntryHeader(); }
void MainApp::showEntryText() { viewer_->showEntryText(); }
void MainApp::followListSelection() { viewer_->followListSelection(); }
bool MainApp::editorMode() const { return viewer_->editorMode(); }

ProgramMode MainApp::mode() const {
    if (viewer_ && viewer_->editorMode()) return ProgramMode::Editing;
    if (entryList() && entryList()->positioning()) return ProgramMode::Positioning;
    return state_->archive.archiveOpen ? ProgramMode::Viewing : ProgramMode::NoArchive;
}
void MainApp::enterEditorMode() { viewer_->enterEditorMode(); }
void MainApp::leaveEditorMode() { viewer_->leaveEditorMode(); }
FileSourceEditor& MainApp::viewerEditor() { return viewer_->currentEntryText(); }
void MainApp::setViewerTitle(const Cp437Text& subject) { viewer_->setTitle(subject); }

// -1 stands for no list, so callers must check before using it as an index.
int MainApp::selectedPlace() const { return entryList() ? entryList()->selectedPlace() : -1; }

void MainApp::redrawEntryList() {
    if (entryList()) entryList()->drawView();
}

void MainApp::refreshEntryListRange() {
    if (entryList()) entryList()->refreshRange();
}

void MainApp::setEntryListTitle(const Cp437Text& title) {
    if (entryList()) entryList()->setTitle(title);
}

void MainApp::showEntryList() {
    viewer_->hide();
    hideClipboard();
    if (EntryListWindow* list = entryList()) {
        list->show();
        list->select();
    }
}

bool MainApp::openArchiveFile(const std::string& path, std::uint16_t place) {
    // The qualifier is needed: a plain openArchiveFile would find this member instead of the free
    // function.
    return shell::openArchiveFile(*this, path, place);
}

void MainApp::closeArchiveFile() {
    // An archive whose changes cannot be saved stays open with all of them.
    if (!mayOverwriteArchive(*this) || (archive().archiveOpen && !reportSave(*this, closeArchive(archive())))) return;
    disposeArchiveWindows();
}

void MainApp::disposeArchiveWindows() {
    reactions_.destroyEntryList();
    viewer_->dispose();
}

void MainApp::showClipboard() {
    if (!clipboard_) return;
    if (EditorIndicator* indicator = clipboard_->indicator()) indicator->setShowsModes(mode() == ProgramMode::Editing);
    showClipboardWindow(*clipboard_);
}

void MainApp::hideClipboard() {
    if (clipboard_) clipboard_->hide();
}

void MainApp::updateCommandStates() { shell::updateCommandStates(*this, commands_); }

bool MainApp::clipboardShown() const { return clipboard_ && clipboard_->visible(); }
bool MainApp::systemClipboardCopies() const { return clipboardBridge_.available(); }
bool MainApp::systemClipboardPastes() const { return clipboardBridge_.pasteAvailable(); }

}  // namespace snibox::shell
