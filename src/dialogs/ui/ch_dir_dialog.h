#pragma once
// The change-directory dialog: a directory line with its history, the directory tree
// with the root "Laufwerke", and the buttons "~W~echseln" (to the focused tree entry),
// "~Z~urück" (back to the process's current directory), "~N~eu" (a new directory in the
// focused entry) and OK. Only OK changes the process's current directory (unless that is
// switched off); Cancel leaves it alone.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/shown_text.h"
#include "ui/dialog.h"

namespace snibox::ui {
class HistoryStore;
class InputLine;
}  // namespace snibox::ui

namespace snibox::dialogs {

class DirectoryTreeView;

struct ChDirOptions {
    bool withHelpButton = false;
    std::uint8_t historyId = 0;
    bool drivesOnly = false;
    // OK makes the chosen directory the process's current one; when false the choice is
    // only reported through directory().
    bool changeProcessDirectory = true;
    // Where the dialog starts (empty: the current directory).
    std::string startDirectory;
    // The drives of the tree (empty: the system's).
    std::vector<std::string> drives;
};

class ChDirDialog : public ui::Dialog {
public:
    // history: the store of the directory line's history list (null: no history list).
    explicit ChDirDialog(ChDirOptions options, ui::HistoryStore* history = nullptr);
    ~ChDirDialog() override;

    // The chosen directory after OK (absolute, no trailing "/" except for "/").
    const std::string& directory() const { return chosen_; }
    // What the tree and the line show now.
    const std::string& shownDirectory() const { return shown_; }

    ui::InputLine* directoryLine() const { return dirLine_; }
    DirectoryTreeView* treeView() const { return tree_; }

    void handleEvent(ui::Event& event) override;
    bool valid(ui::CommandId command) override;

private:
    void show(std::string directory);
    void changeToFocused();
    void makeDirectory();
    void showError(const char* utf8Text);

    ChDirOptions config_;
    std::string base_;  // relative names in the line are taken from here
    std::string shown_;
    std::string chosen_;
    ShownText lineShown_;
    ui::InputLine* dirLine_ = nullptr;
    DirectoryTreeView* tree_ = nullptr;
};

}  // namespace snibox::dialogs
