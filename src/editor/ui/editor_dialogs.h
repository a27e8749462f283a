#pragma once
// The program's editorDialog callback: every editor message and question of the dialog
// kinds 0-14 and 17-20, shown as message boxes, the find, replace and right-margin
// dialogs, and the file dialogs of save as, extraction, write block and insert file.
#include <functional>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "ui/dialog.h"
#include "ui/rect.h"

namespace snibox::ui {
class Application;
class HistoryStore;
}  // namespace snibox::ui

namespace snibox {

// History lists of the find and replace dialogs.
inline constexpr std::uint8_t kFindHistory = 10;
inline constexpr std::uint8_t kReplaceHistory = 11;

// What the file dialogs of the editor need.
struct EditorFileDialogRequest {
    std::string wildcard;  // directory (with "/") + "*.pas"
    Cp437Text title;
    std::uint16_t helpCtx = 0;  // 0: the dialog's own
    bool saving = true;         // the saving form (with a name line), else the choosing form
};

// Where the callback takes its settings from (read each time a dialog is shown).
struct EditorDialogEnvironment {
    std::function<std::string()> exportDir;  // the ExportDir setting
    std::function<std::string()> importDir;  // the ImportDir setting
    std::function<Cp437Text()> entryNumber;  // the current entry's number as shown
    ui::HistoryStore* history = nullptr;     // the program's history lists
    // Runs a file dialog; name holds the proposal and receives the chosen full path.
    // Returns OK or cancel. Defaults to the program's file dialog.
    std::function<std::uint16_t(const EditorFileDialogRequest&, std::string& name)> fileDialog;
};

// The callback for EditorState::editorDialog, showing everything on app's desktop.
EditorDialog makeEditorDialog(ui::Application& app, EditorDialogEnvironment environment);
// The message boxes the editor shows outside the dialog kinds.
EditorMessageBox makeEditorMessageBox(ui::Application& app);

// The dialogs themselves, centred on a desktop of the given extent (for the callback and
// for tests).
std::unique_ptr<ui::Dialog> makeFindDialog(const ui::Rect& desktop, ui::HistoryStore* history);
std::unique_ptr<ui::Dialog> makeReplaceDialog(const ui::Rect& desktop, ui::HistoryStore* history);
std::unique_ptr<ui::Dialog> makeRightMarginDialog(const ui::Rect& desktop);

// The replace prompt's box (40 x 7) in desktop coordinates: at line 1, centred; moved
// down to end two lines above the desktop's bottom when the cursor (screen line) is not
// below the line under the box. desktopTop is the desktop's first screen line.
ui::Rect replacePromptBounds(const ui::Rect& desktop, int desktopTop, int cursorScreenLine);

}  // namespace snibox
