/*
 * Lists a directory's matching files and subdirectories and turns the user's choice into a full
 * path. The name line is the carrier of that choice even when it is hidden: showFocused() copies
 * the focused entry into it, and checkChoice() and getFileName() read it back through nameShown_.
 * OK ends in valid(), where checkChoice() either lists another directory and keeps the dialog
 * open, reports an error, or stores the path in accepted_. Later changes of the listing go through
 * readDirectory(), which replaces directory, wildcard and entries together.
 */
#include "dialogs/ui/file_dialog.h"

#include "dialogs/drive_list.h"
#include "dialogs/file_info_text.h"
#include "dialogs/file_name_rules.h"
#include "dialogs/ui/ch_dir_dialog.h"
#include "dialogs/ui/dialog_commands.h"
#include "dialogs/ui/file_info_pane.h"
#include "dialogs/ui/file_list.h"
#include "platform/codepage437.h"
#include "platform/directory_listing.h"
#include "platform/file_helpers.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/message_box.h"
#include "ui/scroll_bar.h"

namespace snibox::dialogs {

using ui::Rect;

namespace {
// Room for long names and paths in the name line.
constexpr int kNameLineCapacity = 255;

std::string splitDirectory(const std::string& wildcard, std::string& leaf) {
    const auto slash = wildcard.rfind('/');
    if (slash == std::string::npos) {
        leaf = wildcard;
        return addBackslash(currentDirectory());
    }
    leaf = wildcard.substr(slash + 1);
    return addBackslash(absolutePath(wildcard.substr(0, slash + 1)));
}
}  // namespace

FileDialog::FileDialog(const std::string& wildcard, Cp437View title, bool withNameLine, ui::HistoryStore* history)
    : Dialog(Rect(10, 3, 84, 23), title), withNameLine_(withNameLine), history_(history) {
    directory_ = splitDirectory(wildcard, wildcard_);
    if (wildcard_.empty()) wildcard_.push_back('*');  // not = "*": g++ 12 warns falsely (-Wrestrict)

    if (withNameLine_) {
        nameLine_ = add<ui::InputLine>(Rect(3, 2, 66, 3), kNameLineCapacity);
    } else {
        // Present, so that it follows the list, but neither visible nor selectable.
        nameLine_ = add<ui::InputLine>(Rect(3, 2, 3, 2), kNameLineCapacity);
        nameLine_->setOption(ui::ofSelectable, false);
    }
    scrollBar_ = add<ui::ScrollBar>(Rect(3, 15, 66, 16));
    fileList_ = add<FileList>(withNameLine_ ? Rect(3, 4, 66, 15) : Rect(3, 3, 66, 15), scrollBar_);
    infoPane_ = add<FileInfoPane>(withNameLine_ ? Rect(3, 17, 34, 18) : Rect(3, 2, 66, 3));
    if (!withNameLine_) add<ui::Button>(Rect(24, 17, 37, 19), "~L~aufwerk"_cp437, cmChangeDrive);
    add<ui::Button>(Rect(41, 17, 52, 19), "O~K~"_cp437, cmFileOpen, ui::bfDefault);
    add<ui::Button>(Rect(56, 17, 67, 19), "~A~bbruch"_cp437, ui::cmCancel);

    // Any warning about a cut listing has to wait for execute(), as the dialog is not running yet.
    FileListing listing = listFiles(directory_, wildcard_);
    tooManyPending_ = listing.truncated;
    fileList_->newList(std::move(listing.entries));
    // Uses the list, the information pane and the name line, so all three must exist by now.
    showFocused(true);
    // The first selectable control has the focus.
    (withNameLine_ ? static_cast<ui::View*>(nameLine_) : fileList_)->select();
}

FileDialog::~FileDialog() = default;

// An accepted path wins over the line, whose text may change afterwards; before that the answer is
// worked out from the line as it stands.
std::string FileDialog::getFileName() const {
    if (accepted_) return *accepted_;
    return completeFileName(nameShown_.resolve(nameLine_->text()), directory_, wildcard_);
}

// The listing is read before any member changes, so a failure leaves the old state whole. dir is a
// separate string, which lets setNameMatch() pass directory_ and wildcard_ themselves.
bool FileDialog::readDirectory(const std::string& directory, const std::string& wildcard) {
    const std::string dir = addBackslash(directory);
    FileListing listing = listFiles(dir, wildcard);
    if (!listing.readable) return false;
    directory_ = dir;
    wildcard_ = wildcard;
    fileList_->newList(std::move(listing.entries));
    showFocused(true);
    // Comes after showFocused(), whose text for the first entry it replaces.
    if (nameLine_->getState(ui::sfSelected) && withNameLine_) {
        // Typed into the name line: it shows the wildcard now, ready to be typed over.
        nameLine_->setText(nameShown_.set(wildcard_));
        nameLine_->selectAll(true);
    }
    if (listing.truncated) {
        // Before the dialog runs, the warning waits for it.
        if (getState(ui::sfModal))
            showError("Zu viele Dateien.", ui::mfWarning);
        else
            tooManyPending_ = true;
    }
    return true;
}

FileListing FileDialog::listFiles(const std::string& directory, const std::string& wildcard) const {
    return nameMatch_ ? readFileList(directory, nameMatch_, listLimit_) : readFileList(directory, wildcard, listLimit_);
}

void FileDialog::setNameMatch(NameMatch match) {
    nameMatch_ = std::move(match);
    tooManyPending_ = false;  // the warning belongs to the listing read now
    readDirectory(directory_, wildcard_);
}

void FileDialog::showFocused(bool toNameLine) {
    const FileEntry* entry = fileList_->focusedEntry();
    if (!entry) {
        infoPane_->setText({});
        if (toNameLine) nameLine_->setText(nameShown_.set({}));
        return;
    }
    infoPane_->setText(formatFileInfo(withNameLine_ ? directory_ : directory_ + entry->name, *entry));
    if (toNameLine) nameLine_->setText(nameShown_.set(entry->directory ? entry->name + "/" + wildcard_ : entry->name));
}

// Without an application the message is dropped, so callers must not rely on the user having seen
// it.
void FileDialog::showError(const char* utf8Text, std::uint16_t kind) {
    if (ui::Application* app = application()) ui::messageBox(*app, dosText(utf8Text), kind | ui::mfOKButton);
}

void FileDialog::changeDrive() {
    ChDirOptions options;
    options.drivesOnly = true;
    // The choice is only fetched through directory(): this dialog leaves the process's directory
    // alone.
    options.changeProcessDirectory = false;
    options.startDirectory = directory_;
    options.drives = drives_;
    ChDirDialog chooser(options, history_);
    ui::Application* app = application();
    if (!app) return;
    // A cancelled choice changes nothing; an unreadable one keeps the old listing and is reported.
    if (app->execView(chooser) == ui::cmOK && !readDirectory(chooser.directory(), wildcard_))
        showError("Ungültiges Laufwerk oder Verzeichnis.", ui::mfError);
}

// The line takes the row of the information pane, which is hidden first. It must be selectable
// before select() can give it the focus.
void FileDialog::openPathLine() {
    pathLineOpen_ = true;
    infoPane_->hide();
    nameLine_->changeBounds(Rect(3, 2, 66, 3));
    nameLine_->setOption(ui::ofSelectable, true);
    nameLine_->setText(nameShown_.set({}));
    nameLine_->select();
}

// The focus goes to the list before the line stops being selectable. showFocused() then replaces
// the typed path with the focused entry, so the typed text must have been used by now.
void FileDialog::closePathLine() {
    pathLineOpen_ = false;
    fileList_->select();
    nameLine_->setOption(ui::ofSelectable, false);
    nameLine_->changeBounds(Rect(3, 2, 3, 2));
    infoPane_->show();
    showFocused(true);
}

namespace {
// "~" and "~/..." name the home directory, as in the shell.
std::string withHome(const std::string& typed) {
    // With the home "/home/a", "~/x" becomes "/home/a/x". Other names that begin with "~", such as
    // "~x", stay as typed, as does everything when no home is known.
    if (typed != "~" && typed.rfind("~/", 0) != 0) return typed;
    const std::string home = homeDirectory();
    return home.empty() ? typed : home + typed.substr(1);
}
}  // namespace

// The directory part is expanded for the search alone and goes back into the line as typed: "~/Do"
// with "Documents" as the one match becomes "~/Documents/". A relative part such as "sub/" is
// searched below directory_.
void FileDialog::completePath() {
    const std::string typed = nameShown_.resolve(nameLine_->text());
    const std::size_t slash = typed.rfind('/');
    const std::string typedDir = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
    const std::string begun = typed.substr(typedDir.size());
    const std::string expandedDir = withHome(typedDir);
    const std::string searched = expandedDir.empty()          ? directory_
                                 : expandedDir.front() == '/' ? expandedDir
                                                              : directory_ + expandedDir;
    std::optional<std::string> common;
    bool onlyDirectory = false;
    for (const DirectoryItem& item : listDirectory(searched).items) {
        if (item.name.rfind(begun, 0) != 0) continue;
        if (item.name.front() == '.' && (begun.empty() || begun.front() != '.')) continue;
        // The first match is taken whole; each further one cuts it to the shared beginning, so
        // "main.c" and "main.h" leave "main.". The closing "/" is kept for a single match that is
        // a directory.
        if (!common) {
            common = item.name;
            onlyDirectory = item.kind == EntryKind::Directory;
            continue;
        }
        std::size_t n = 0;
        while (n < common->size() && n < item.name.size() && (*common)[n] == item.name[n]) ++n;
        common->resize(n);
        onlyDirectory = false;
    }
    // Without a match the line stays untouched.
    if (!common) return;
    std::string completed = typedDir + *common;
    if (onlyDirectory) completed += '/';
    nameLine_->setText(nameShown_.set(completed));
    nameLine_->selectAll(false);  // typing goes on at the end
}

// The path line's keys are taken before the base class sees them: Tab completes instead of
// reaching the dialog, and Esc closes just the line. Pasted text does not open the line.
void FileDialog::handleEvent(ui::Event& event) {
    if (!withNameLine_ && !pathLineOpen_ && event.what == ui::evKeyDown && !event.key.isPaste() &&
        (event.key.text == "/" || event.key.text == "~")) {
        openPathLine();
        nameLine_->handleEvent(event);  // the typed character starts the path
        drawView();
        return;
    }
    if (pathLineOpen_ && event.isKey(kb::kTab)) {
        completePath();
        clearEvent(event);
        return;
    }
    if (pathLineOpen_ && event.isKey(kb::kEsc)) {
        closePathLine();
        clearEvent(event);
        return;
    }
    Dialog::handleEvent(event);
    if (event.what == ui::evCommand) {
        switch (event.message.command) {
            case cmFileOpen:
                // Only ends the modal loop; whether the choice holds is decided in valid(). When
                // not modal, the command is left uncleared.
                if (getState(ui::sfModal)) {
                    endModal(cmFileOpen);
                    clearEvent(event);
                }
                break;
            case cmChangeDrive:
                clearEvent(event);
                changeDrive();
                break;
            default: break;
        }
    } else if (event.what == ui::evBroadcast && event.message.infoPtr == fileList_) {
        if (event.message.command == ui::cmListItemFocused) {
            // The name line follows the list unless the user is typing in it.
            showFocused(!nameLine_->getState(ui::sfSelected));
        } else if (event.message.command == ui::cmListItemSelected) {
            // A double click or Space on an item: as OK.
            clearEvent(event);
            // Queued as a new command, so that it takes the same way through the switch above as
            // the button.
            putEvent(ui::Event::command(cmFileOpen));
        }
    }
}

// True only for an accepted file. A wildcard or directory that can be listed returns false, which
// keeps the dialog open on the new listing; cases that break out share the error message at the
// end.
bool FileDialog::checkChoice() {
    std::string typed = nameShown_.resolve(nameLine_->text());
    // "~" has its home meaning in the path line alone; in the name line it is an ordinary
    // character.
    if (pathLineOpen_) typed = withHome(typed);
    const std::string path = completeFileName(typed, directory_, wildcard_);
    switch (judgeFileName(path)) {
        case FileChoice::NewWildcard: {
            const auto slash = path.rfind('/');
            if (!readDirectory(path.substr(0, slash + 1), path.substr(slash + 1))) break;
            if (pathLineOpen_) closePathLine();
            return false;
        }
        case FileChoice::EnterDirectory:
            if (!readDirectory(path, wildcard_)) break;
            if (pathLineOpen_) closePathLine();
            return false;
        case FileChoice::InvalidName: showError("\nUngültiger Dateiname", ui::mfError); return false;
        case FileChoice::InvalidDirectory: break;
        case FileChoice::Accept: accepted_ = path; return true;
    }
    showError("Ungültiges Laufwerk oder Verzeichnis.", ui::mfError);
    if (withNameLine_) nameLine_->select();
    return false;
}

bool FileDialog::valid(ui::CommandId command) {
    if (command == ui::cmCancel) return true;
    if (!Dialog::valid(command)) return false;
    if (command != cmFileOpen) return true;
    // Forgets an earlier acceptance, which getFileName() would otherwise go on returning after a
    // refused choice.
    accepted_.reset();
    return checkChoice();
}

ui::CommandId FileDialog::execute() {
    // Shows the warning held back by the constructor or readDirectory(). The flag is cleared
    // first, so another run does not repeat it.
    if (tooManyPending_) {
        tooManyPending_ = false;
        showError("Zu viele Dateien.", ui::mfWarning);
    }
    return Dialog::execute();
}

}  // namespace snibox::dialogs
