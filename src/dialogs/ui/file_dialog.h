#pragma once
// The program's file dialog: a list of the files that match the wildcard and of the
// subdirectories, an information line about the focused item, and either a name line
// (the save dialogs) or a "~L~aufwerk" button that chooses another drive. OK (command
// cmFileOpen) checks the chosen name: a wildcard or a directory changes the listing, an
// invalid name is refused; Cancel always closes. The process's current directory is
// never changed.
#include <optional>
#include <string>
#include <vector>

#include "dialogs/file_entry.h"
#include "dialogs/shown_text.h"
#include "ui/dialog.h"

namespace snibox::ui {
class Button;
class HistoryStore;
class InputLine;
class ScrollBar;
}  // namespace snibox::ui

namespace snibox::dialogs {

class FileInfoPane;
class FileList;

class FileDialog : public ui::Dialog {
public:
    // wildcard: a name pattern, optionally behind a directory ("/swag/*.SWG"); without a
    // directory the current one is listed. history: for the
    // directory line of the drive choice (may be null).
    FileDialog(const std::string& wildcard, Cp437View title, bool withNameLine, ui::HistoryStore* history = nullptr);
    ~FileDialog() override;

    // The full path of the chosen file (after OK: what was accepted).
    std::string getFileName() const;

    const std::string& directory() const { return directory_; }  // absolute, ending in "/"
    const std::string& wildcard() const { return wildcard_; }
    bool withNameLine() const { return withNameLine_; }
    // The drives offered by "~L~aufwerk" (the system's by default).
    void setDrives(std::vector<std::string> drives) { drives_ = std::move(drives); }
    // The most items the list takes before "Zu viele Dateien.".
    void setListLimit(std::size_t limit) { listLimit_ = limit; }
    // Which files the list offers, in place of the wildcard's own matching (the wildcard
    // still completes typed names); the directory is read again.
    void setNameMatch(NameMatch match);

    ui::InputLine* nameLine() const { return nameLine_; }
    FileList* fileList() const { return fileList_; }
    FileInfoPane* infoPane() const { return infoPane_; }

    // Lists another directory with the current wildcard (also a new wildcard); false,
    // with nothing changed, when it cannot be read.
    bool readDirectory(const std::string& directory, const std::string& wildcard);

    void handleEvent(ui::Event& event) override;
    bool valid(ui::CommandId command) override;
    ui::CommandId execute() override;

private:
    void showFocused(bool toNameLine);
    // Without a name line: "/" or "~" typed in the list opens one over the information
    // pane, so that a path can be typed; it closes again when its directory is listed.
    void openPathLine();
    void closePathLine();
    // Tab in the path line: the name begun after the last "/" completed from that
    // directory (hidden names when the begun name starts with ".").
    void completePath();
    void changeDrive();
    void showError(const char* utf8Text, std::uint16_t kind);
    bool checkChoice();
    FileListing listFiles(const std::string& directory, const std::string& wildcard) const;

    std::string directory_;
    std::string wildcard_;
    bool withNameLine_;
    ui::HistoryStore* history_;
    std::vector<std::string> drives_;
    std::size_t listLimit_ = kMaxFileEntries;
    NameMatch nameMatch_;
    bool tooManyPending_ = false;
    bool pathLineOpen_ = false;
    ShownText nameShown_;
    std::optional<std::string> accepted_;

    ui::InputLine* nameLine_ = nullptr;
    FileList* fileList_ = nullptr;
    ui::ScrollBar* scrollBar_ = nullptr;
    FileInfoPane* infoPane_ = nullptr;
};

}  // namespace snibox::dialogs
