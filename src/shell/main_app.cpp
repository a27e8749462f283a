#include "shell/main_app.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "archive/archive_operations.h"
#include "dialogs/file_dialog.h"
#include "editor/clipboard_window.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_window.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "shell/clock_view.h"
#include "shell/command_ids.h"
#include "shell/entry_list_window.h"
#include "shell/entry_viewer.h"
#include "shell/exit_cleanup.h"
#include "shell/heap_view.h"
#include "shell/hint_texts.h"
#include "shell/menu_definitions.h"
#include "shell/screen_saver.h"
#include "shell/shell_prompt.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/static_text.h"
#include "ui/status_line.h"

namespace snibox::shell {

namespace {

ui::Menu buildMenuBar() {
    ui::Menu bar;
    for (const SubmenuSpec& sub : menuBarDefinition()) {
        std::vector<ui::MenuItem> items;
        for (const MenuItemSpec& item : sub.items) {
            if (item.text.empty()) items.push_back(ui::menuSeparator());
            else
                items.push_back(ui::menuItem(dosText(item.text), dosText(item.keyText), item.command, item.key,
                                             item.helpContext));
        }
        bar.items.push_back(ui::subMenu(dosText(sub.text), sub.helpContext, std::move(items)));
    }
    return bar;
}

std::vector<ui::StatusDef> buildStatusLine() {
    std::vector<ui::StatusDef> defs;
    for (const StatusDefinitionSpec& definition : statusLineDefinition()) {
        ui::StatusDef def;
        def.minCtx = definition.firstContext;
        def.maxCtx = definition.lastContext;
        for (const StatusItemSpec& item : definition.items) def.items.push_back({dosText(item.text), item.key, item.command});
        defs.push_back(std::move(def));
    }
    return defs;
}

}  // namespace

MainApp::MainApp(ui::Backend& backend, ProgramPlaces places) : Application(backend) {
    state_ = std::make_unique<ProgramState>(static_cast<ArchiveEvents&>(*this), std::move(places));
    // Inactive blue windows keep their bright frame; entry 63 is yellow on red.
    colors()[63] = 0x4E;
    colors()[8] = colors()[9];

    setMenuBar(std::make_unique<ui::MenuBar>(menuBarBounds(), buildMenuBar()));
    setStatusLine(std::make_unique<ui::StatusLine>(statusLineBounds(), buildStatusLine(), [this](std::uint16_t ctx) {
        bool selectedDeleted = false;
        if (ctx == 0x0405 && entryList_ && archive().archiveOpen) {
            const int place = entryList_->selectedPlace();
            if (place >= 0 && place < static_cast<int>(archive().entryIndex.size()))
                selectedDeleted = hasFlag(archive().entryIndex[static_cast<std::size_t>(place)], efDeleted);
        }
        return dosText(hintFor(ctx, selectedDeleted));
    }));

    disableCommand(cmEditorOff);
    disableCommand(cmShowClipboard);
    archive().archiveOpen = false;

    // Every editor message and file dialog goes through one callback.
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
    editorState_.messageBox = [this, box = makeEditorMessageBox(*this)](const std::string& text,
                                                                      std::uint16_t flags) -> std::uint16_t {
        return terminating_ ? ui::cmCancel : box(text, flags);
    };
    editorState_.clipboardBridge = &clipboardBridge_;

    clipboard_ = &createClipboardWindow(*desktop(), editorState_);
    clipboard_->setHelpCtx(hcClipboardWindow);
    if (!clipboardBridge_.available()) {
        disableCommand(cmCopyToWindows);
        disableCommand(cmPasteFromWindows);
    }

    clock_ = add<ClockView>(ui::Rect(width() - 9, 0, width(), 1));
    heap_ = add<HeapView>(ui::Rect(width() - 18, height() - 1, width(), height()));
    saver_ = std::make_unique<ScreenSaver>(secondsOfDay());
    viewer_ = std::make_unique<EntryViewer>(*this, editorState_);
    archive().workingFile.setPath(addBackslash(state_->places.currentDirectory) + kWorkingFileName);
    editorState_.minKBDiskFree = [this] { return static_cast<std::int64_t>(archive().minKBDiskFree); };
}

MainApp::~MainApp() = default;

int MainApp::secondsOfDay() const {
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
    if (viewer_->editorMode()) viewer_->leaveEditorMode();
    shutDown();
    // Unwinds every modal loop up to main(), which ends normally and so restores the
    // terminal.
    throw ProgramTerminated();
}

void MainApp::run() {
    startUp();
    Application::run();
    shutDown();
}

void MainApp::startUp() {
    ProgramState& s = *state_;
    const IniReadResult read = s.ini.readIni(s.places);
    if (read.lineError) {
        std::string text;
        for (const auto& line : iniLineErrorText(*read.lineError)) text += (text.empty() ? "" : "\n") + line;
        ui::messageBox(*this, text, ui::mfError | ui::mfOKButton);
    } else if (read.ioError) {
        showMessage("Fehler bei " + read.ioError->fileName() + ":\n" + read.ioError->systemText(),
                    ui::mfError | ui::mfOKButton);
    }
    if (!loadSettings(s.settings, s.ini, s.archive, s.places)) loadDialog();
    checkDiskSpace(archive());
}

void MainApp::shutDown() {
    ProgramState& s = *state_;
    std::optional<std::uint16_t> place;
    if (entryList_) place = static_cast<std::uint16_t>(entryList_->selectedPlace());
    saveSettings(s.settings, s.ini, s.archive, place);
    const IniWriteResult written = s.ini.writeIni(iniWriteDirectory(s.settings.EinstellungenMerken, s.places));
    if (!written.ok && !terminating_) ui::messageBox(*this, iniWriteErrorText(), ui::mfError | ui::mfOKButton);
    s.ini.releaseIni();
    closeOrDrop();
    removeScratchFiles(s.settings, s.places.currentDirectory);
}

void MainApp::closeOrDrop() {
    if (closeArchive(archive())) return;
    showMessage("Die Änderungen konnten leider nicht gespeichert werden", ui::mfError | ui::mfOKButton);
    discardArchive(archive());
}

// --- the archive core's reports

void MainApp::showHint(std::uint16_t helpContext) {
    if (!statusLine() || terminating_) return;
    statusLine()->setContext(helpContext);
    invalidate();
    flushScreen();
}

void MainApp::showMessage(const ArchiveMessage& message) {
    const MessageText text = messageText(message);
    const std::uint16_t kind = text.severity == MessageSeverity::Warning ? ui::mfWarning : ui::mfError;
    showMessage(text.text, kind | ui::mfOKButton);
}

void MainApp::disposeEntryList() {
    if (!entryList_) return;
    entryListWasHidden_ = !entryList_->visible();
    desktop()->destroy(entryList_);
    entryList_ = nullptr;
}

void MainApp::createEntryList() {
    auto window = std::make_unique<EntryListWindow>(desktop()->getExtent(), *this);
    if (everOpened_ && entryListWasHidden_) window->hide();
    everOpened_ = true;
    entryList_ = desktop()->insert(std::move(window));
}

void MainApp::currentEntryChanged(const EntryRecord& record) {
    if (entryList_) entryList_->selectPlace(record.number - 1);
}

void MainApp::navigationChanged(bool previous, bool next, bool previousMarked, bool nextMarked) {
    auto set = [this](ui::CommandId c, bool on) { on ? enableCommand(c) : disableCommand(c); };
    set(cmPreviousEntry, previous);
    set(cmNextEntry, next);
    set(cmPreviousMarked, previousMarked);
    set(cmNextMarked, nextMarked);
}

void MainApp::archiveOpened(bool deleteAllowed) {
    disableCommand(cmSaveChanges);
    disableCommand(cmDiscardChanges);
    ui::CommandSet on = ui::CommandSet::none();
    on.enableRange(191, 192);
    on.enableRange(212, 215);
    on.enable(221);
    on.enable(223);
    on.enableRange(231, 241);
    enableCommands(on);
    if (!deleteAllowed) disableCommand(cmDeleteEntry);
    disableUnavailableCommands();
}

// --- idle, events

void MainApp::idle() {
    Application::idle();
    if (saver_->active()) {
        const std::int64_t hundredths = (clock().nowMs() / 10) % 100;
        if (saver_->animate(screen(), static_cast<int>(hundredths))) backend().present(screen());
        return;
    }
    if (saver_->checkStart(secondsOfDay())) return;
    const std::tm t = clock().localTime();
    clock_->update(t.tm_hour, t.tm_min, t.tm_sec);
    // The free memory is asked for once a second, not at every idle turn.
    if (t.tm_sec != lastMemorySecond_) {
        lastMemorySecond_ = t.tm_sec;
        heap_->update(availableMemory());
    }
    updateCommandStates();
}

bool MainApp::filterEvent(ui::Event& event) {
    if (event.what == ui::evNothing) return false;
    if (saver_->noteActivity(secondsOfDay())) {
        invalidate();
        return true;
    }
    return false;
}

void MainApp::hideClipboard() {
    if (clipboard_) clipboard_->hide();
}

void MainApp::showEntryList() {
    viewer_->hide();
    hideClipboard();
    if (entryList_) {
        entryList_->show();
        entryList_->select();
    }
}

void MainApp::translateEsc(ui::Event& event) {
    if (event.what != ui::evKeyDown || event.key.code != kb::kEsc) return;
    if (entryList_ && entryList_->positioning()) {
        entryList_->cancelPositioning();
        return;
    }
    if (!commandEnabled(cmQuit)) return;
    ui::View* active = desktop()->activeWindow();
    if (!active || !active->visible()) {
        clearEvent(event);
        return;
    }
    if (active == entryList_) event = ui::Event::command(cmChangeArchive);
    else if (active == viewer_->textWindow()) event = ui::Event::command(cmEntryList);
}

void MainApp::handleEvent(ui::Event& event) {
    translateEsc(event);
    Application::handleEvent(event);
    if (event.what == ui::evCommand && handleCommand(event)) clearEvent(event);
    else if (event.what == ui::evBroadcast && handleBroadcast(event)) clearEvent(event);
}

bool MainApp::handleCommand(ui::Event& event) {
    ArchiveState& a = archive();
    switch (event.message.command) {
        case cmShowClipboard:
            if (clipboard_) showClipboardWindow(*clipboard_);
            enableCommand(cmEditorOn);
            return true;
        case cmChangeArchive:
            loadDialog();
            return true;
        case cmSaveChanges:
            saveOrDiscard(false);
            return true;
        case cmDiscardChanges:
            saveOrDiscard(true);
            return true;
        case cmNextEntry:
        case cmPreviousEntry:
        case cmNextMarked:
        case cmPreviousMarked: {
            if (!a.archiveOpen) return true;
            const ui::CommandId c = event.message.command;
            const EntrySelector selector = c == cmNextEntry       ? EntrySelector::NextUndeleted
                                           : c == cmPreviousEntry ? EntrySelector::PreviousUndeleted
                                           : c == cmNextMarked    ? EntrySelector::NextMarked
                                                                  : EntrySelector::PreviousMarked;
            goToEntry(a, selector, false);
            viewer_->showEntryHeader();
            viewer_->showEntryText();
            return true;
        }
        case cmEntryList:
            showEntryList();
            return true;
        case cmAbout:
            showInfo();
            return true;
        case cmDosShell:
            dosShell();
            return true;
        case ui::cmSetTimeout:
            clock_->setTimeout(static_cast<std::uint8_t>(event.message.infoValue & 0xFF));
            return true;
        case cmEditorOn:
            if (a.archiveOpen) viewer_->enterEditorMode();
            return true;
        case cmEditorOff:
            viewer_->leaveEditorMode();
            return true;
        default:
            return false;
    }
}

bool MainApp::handleBroadcast(ui::Event& event) {
    if (event.message.command == cmShowEntry) {
        if (!archive().archiveOpen) return true;
        viewer_->show();
        hideClipboard();
        if (entryList_) entryList_->hide();
        return true;
    }
    return false;
}

// --- dialogs

void MainApp::loadDialog() {
    ProgramState& s = *state_;
    const std::string wildcard = addBackslash(s.settings.SwagDir) + "*.swg";
    dialogs::FileDialog dialog(wildcard, dosText("Laden einer SWAG-Datei"), false, &history_);
    dialog.setHelpCtx(0x0900);
    const ui::CommandId result = desktop()->execView(dialog);
    if (result == ui::cmCancel) return;
    const std::string chosen = dialog.getFileName();
    if (chosen.empty()) return;
    if (a().archiveOpen) closeOrDrop();
    a().archivePath = chosen;
    if (openArchive(a(), 0)) {
        viewer_->setTitle(a().archiveSubject);
        viewer_->showEntryHeader();
        viewer_->showEntryText();
    } else {
        afterArchiveClosed();
    }
}

void MainApp::afterArchiveClosed() {
    archive().archiveOpen = false;
    if (entryList_) desktop()->destroy(entryList_);
    entryList_ = nullptr;
    viewer_->dispose();
}

void MainApp::saveOrDiscard(bool discard) {
    ArchiveState& a = archive();
    const std::string question = discard ? "Wollen Sie sämtliche Änderungen in %s verwerfen?"
                                         : "Wollen Sie die Änderungen in %s jetzt speichern?";
    std::string text = question;
    text.replace(text.find("%s"), 2, cp437ToUtf8(utf8ToCp437(a.archivePath)));
    if (showMessage(text, ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton) != ui::cmYes) return;
    const std::uint16_t place = entryList_ ? static_cast<std::uint16_t>(entryList_->selectedPlace()) : 0;
    if (discard) a.archiveChanged = false;
    if (a.archiveOpen) closeOrDrop();
    if (openArchive(a, place)) {
        viewer_->showEntryText();
        viewer_->showEntryHeader();
        if (entryList_) entryList_->drawView();
    } else {
        afterArchiveClosed();
    }
}

void MainApp::showInfo() {
    ui::Dialog box(ui::Rect(0, 0, 70, 18), dosText("Programm-Info"));
    box.setOption(ui::ofCentered, true);
    box.add<ui::StaticText>(ui::Rect(3, 3, 67, 8),
                               dosText("\x03Snibox\n\n\x03Verwaltung von SWAG-Archiven\n\n\x03Version 3.00"));
    box.add<ui::Button>(ui::Rect(48, 10, 58, 12), dosText("O~k~"), ui::cmOK, ui::bfDefault);
    execView(box);
}

void MainApp::dosShell() {
    const std::string shell = userShell(std::getenv("SHELL"));
    auto environment = shellPromptEnvironment(shell, terminalUnderstandsAnsi(std::getenv("TERM")));
    std::vector<std::string> argv = {shell};
    // bash reads ~/.bashrc, which usually sets its own prompt: read it first, then ours.
    std::string rcFile;
    if (shell.substr(shell.rfind('/') + 1) == "bash") {
        char pattern[] = "/tmp/snibox-rc-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd >= 0) {
            rcFile = pattern;
            const std::string rc = "[ -f ~/.bashrc ] && . ~/.bashrc\nPS1=\"$SNIBOX_PS1\"\n";
            if (::write(fd, rc.data(), rc.size()) != static_cast<ssize_t>(rc.size())) rcFile.clear();
            ::close(fd);
            if (!rcFile.empty()) {
                argv = {shell, "--rcfile", rcFile, "-i"};
                environment.push_back({"SNIBOX_PS1", environment.front().value});
            }
        }
    }
    backend().suspend();
    runInteractive(argv, environment);
    backend().resume();
    if (!rcFile.empty()) ::unlink(rcFile.c_str());
    invalidate();
}

// --- command states

void MainApp::disableUnavailableCommands() {
    // Commands whose work is not part of the program yet stay off, never pretending.
    static constexpr ui::CommandId kUnavailable[] = {
        cmCopyToWindows, cmPasteFromWindows, cmEditArchiveSubject, cmEditHeader, cmExtendSearchKeys,
        cmDeleteEntry,   cmAddEntry,         cmCopyEntry,          cmResetFlags, cmExtractEntry,
        cmExtractMarked, cmCopyMarked,       cmSearch,             cmGeneralOptions, cmCompilerOptions,
        cmCompile,       cmNewArchive};
    for (ui::CommandId c : kUnavailable) disableCommand(c);
}

void MainApp::updateCommandStates() {
    ArchiveState& a = archive();
    if (commandEnabled(cmEditorOff)) return;
    if (entryList_ && entryList_->positioning()) {
        ui::CommandSet off = ui::CommandSet::none();
        off.enable(cmQuit);
        off.enableRange(190, 192);
        off.enableRange(212, 223);
        off.enableRange(228, 250);
        disableCommands(off);
        return;
    }
    if (!a.archiveOpen) {
        ui::CommandSet off = ui::CommandSet::none();
        off.enableRange(20, 24);
        off.enableRange(190, 215);
        off.enableRange(217, 231);
        off.enableRange(240, 250);
        disableCommands(off);
        disableUnavailableCommands();
        return;
    }
    ui::View* active = desktop()->activeWindow();
    const bool viewerActive = active && active == static_cast<ui::View*>(viewer_->textWindow()) && active->visible();
    if (viewerActive) {
        disableCommand(cmViewEntry);
        enableCommand(cmExtendSearchKeys);
    } else {
        enableCommand(cmViewEntry);
        disableCommand(cmExtendSearchKeys);
    }
    const bool listActive = active && active == entryList_ && active->visible();
    if (listActive) {
        disableCommand(cmEntryList);
        enableCommand(cmPositionEntry);
    } else {
        disableCommand(cmPositionEntry);
        enableCommand(cmEntryList);
    }
    if (a.currentNumber == a.firstUndeleted && a.currentNumber == a.lastUndeleted) disableCommand(cmDeleteEntry);
    if (entryList_) {
        const int place = entryList_->selectedPlace();
        if (place >= 0 && place < static_cast<int>(a.entryIndex.size()) &&
            hasFlag(a.entryIndex[static_cast<std::size_t>(place)], efDeleted))
            disableCommand(cmViewEntry);
    }
    if (a.archiveChanged && !commandEnabled(cmSaveChanges)) {
        enableCommand(cmSaveChanges);
        enableCommand(cmDiscardChanges);
    }
    updateNavigationCommands(a);
    disableUnavailableCommands();
}

}  // namespace snibox::shell
