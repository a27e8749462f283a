/*
 * Lets the user pick a directory from a tree or a text line. show() is where the display moves: it
 * sets shown_, rebuilds the tree and rewrites the line, so that the three agree. Buttons and list
 * selections arrive in handleEvent() and lead to show() when they succeed. OK is judged in
 * valid(), which goes by the text of the line and not by the focused tree entry, and stores the
 * result in chosen_.
 */
#include "dialogs/ui/ch_dir_dialog.h"

#include "dialogs/directory_tree.h"
#include "dialogs/drive_list.h"
#include "dialogs/ui/dialog_commands.h"
#include "dialogs/ui/directory_tree_view.h"
#include "platform/codepage437.h"
#include "platform/directory_listing.h"
#include "platform/file_helpers.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/history.h"
#include "ui/input_box.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/scroll_bar.h"

namespace snibox::dialogs {

using ui::Rect;

namespace {
// Room for long paths in the directory line, and for long names of new directories.
constexpr int kDirectoryLineCapacity = 255;
constexpr int kNewNameCapacity = 255;

// The size check keeps the root: "/a//" becomes "/a", but "/" stays "/".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Must agree with the buttons the constructor adds, because the dialog's height depends on it.
// Buttons start at row 6, three rows apart: four end at row 17 of 18, a fifth at row 20 of 21.
int buttonRows(const ChDirOptions& o) { return 3 + (o.drivesOnly ? 0 : 1) + (o.withHelpButton ? 1 : 0); }
}  // namespace

// The base initializer reads options before config_ takes them over by move; the body must
// therefore use config_.
ChDirDialog::ChDirDialog(ChDirOptions options, ui::HistoryStore* history)
    // Five buttons do not fit beside the tree: the dialog grows by one button's room.
    : Dialog(Rect(16, 2, 64, buttonRows(options) > 4 ? 23 : 20), dosText("Verzeichnis wechseln")),
      config_(std::move(options)) {
    setOption(ui::ofCentered, true);
    if (config_.drives.empty()) config_.drives = systemDrives();
    // Set just here: relative names typed later still count from the starting directory, wherever
    // the tree has moved since.
    base_ = config_.startDirectory.empty() ? currentDirectory()
                                           : withoutTrailingSlash(absolutePath(config_.startDirectory));

    dirLine_ = add<ui::InputLine>(Rect(3, 3, 30, 4), kDirectoryLineCapacity);
    add<ui::Label>(Rect(2, 2, 19, 3), "Verzeichnis-~N~ame"_cp437, dirLine_);
    if (history) add<ui::History>(Rect(30, 3, 33, 4), dirLine_, *history, config_.historyId);
    auto* bar = add<ui::ScrollBar>(Rect(32, 6, 33, 16));
    tree_ = add<DirectoryTreeView>(Rect(3, 6, 32, 16), bar);
    add<ui::Label>(Rect(2, 5, 19, 6), "Verzeichnis-~B~aum"_cp437, tree_);
    int y = 6;
    add<ui::Button>(Rect(34, y, 46, y + 2), "~W~echseln"_cp437, cmChangeDir);
    y += 3;
    add<ui::Button>(Rect(34, y, 46, y + 2), dosText("~Z~urück"), cmRevert);
    if (!config_.drivesOnly) {
        y += 3;
        add<ui::Button>(Rect(34, y, 46, y + 2), "~N~eu"_cp437, cmMakeDirectory);
    }
    y += 3;
    add<ui::Button>(Rect(34, y, 46, y + 2), "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    if (config_.withHelpButton) {
        y += 3;
        add<ui::Button>(Rect(34, y, 46, y + 2), "Hilfe"_cp437, ui::cmHelp);
    }
    // Needs both tree_ and dirLine_, so it comes after the controls are added.
    show(base_);
    dirLine_->select();
}

ChDirDialog::~ChDirDialog() = default;

// Taken by value, so that a path from the current tree survives that tree's replacement. Setting
// the line through lineShown_ lets valid() get the exact name back while the text is unchanged.
void ChDirDialog::show(std::string directory) {
    shown_ = withoutTrailingSlash(std::move(directory));
    tree_->newTree(buildTree(shown_, config_.drivesOnly, config_.drives));
    dirLine_->setText(lineShown_.set(shown_));
}

void ChDirDialog::showError(const char* utf8Text) {
    if (ui::Application* app = application()) ui::messageBox(*app, dosText(utf8Text), ui::mfError | ui::mfOKButton);
}

void ChDirDialog::changeToFocused() {
    const TreeEntry* entry = tree_->focusedEntry();
    if (!entry) return;
    if (entry->drivesRoot) {
        // shown_ then holds the root's caption instead of a path.
        show(kDrivesRootText);
    } else if (isDirectory(entry->path)) {
        show(entry->path);
    } else {
        return;  // gone, or not to be entered: nothing happens
    }
    tree_->select();
}

void ChDirDialog::makeDirectory() {
    const TreeEntry* entry = tree_->focusedEntry();
    if (!entry || entry->drivesRoot || !isDirectory(entry->path)) return;
    // A copy, since entry points into the tree that show() replaces below.
    const std::string parent = entry->path;
    ui::Application* app = application();
    if (!app) return;
    Cp437Text name;
    if (ui::inputBox(*app, Rect(21, 9, 55, 18), "Verzeichnis erstellen", "Ihre Eingabe:", name, kNewNameCapacity) !=
        ui::cmOK)
        return;
    std::string raw = toUtf8(name, LineEnds::Glyphs);
    while (!raw.empty() && raw.back() == ' ') raw.pop_back();
    while (!raw.empty() && raw.front() == ' ') raw.erase(0, 1);
    // One new level at a time: a name with "/" in it is refused with the same message as a failed
    // creation.
    const bool usable = !raw.empty() && raw.find('/') == std::string::npos;
    if (!usable || !snibox::makeDirectory(addBackslash(parent) + raw)) {
        ui::messageBox(
            *app, dosText("Fehler beim Erstellen des gewünschten Verzeichnisses"), ui::mfError | ui::mfOKButton);
        return;
    }
    // Reading the parent again brings the new directory into the tree; the parent itself stays the
    // shown directory.
    show(parent);
    tree_->select();
}

void ChDirDialog::handleEvent(ui::Event& event) {
    Dialog::handleEvent(event);
    if (event.what == ui::evCommand) {
        switch (event.message.command) {
            case cmRevert:
                clearEvent(event);
                show(currentDirectory());
                tree_->select();
                break;
            case cmChangeDir:
                clearEvent(event);
                changeToFocused();
                break;
            case cmMakeDirectory:
                clearEvent(event);
                makeDirectory();
                break;
            default: break;
        }
    } else if (event.isBroadcast(ui::cmListItemSelected) && event.message.infoPtr == tree_) {
        clearEvent(event);
        changeToFocused();
    }
}

// Cancel passes unchecked, and commands other than OK need just the base class's consent. That
// consent is asked first because the OK branch may change the process's directory.
bool ChDirDialog::valid(ui::CommandId command) {
    if (command == ui::cmCancel) return true;
    if (!Dialog::valid(command)) return false;
    if (command != ui::cmOK) return true;
    std::string typed = lineShown_.resolve(dirLine_->text());
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
    // With base_ "/home/a", "b/" gives "/home/a/b" and "/b" gives "/b". An empty line gives an
    // empty dir, which is refused below.
    const std::string dir =
        typed.empty() ? std::string()
                      : withoutTrailingSlash(absolutePath(typed.front() == '/' ? typed : addBackslash(base_) + typed));
    // The order matters: changeDirectory() runs last, on a directory already found to exist, and
    // its failure refuses OK as well.
    const bool ok = !dir.empty() && isDirectory(dir) && (!config_.changeProcessDirectory || changeDirectory(dir));
    if (!ok) {
        showError("Ungültiges Verzeichnis.");
        return false;
    }
    chosen_ = dir;
    // The directory line keeps what was taken in its history.
    ui::message(this, ui::evBroadcast, ui::cmRecordHistory);
    return true;
}

}  // namespace snibox::dialogs
