#pragma once
// The directory choice behind the "Wechseln" and "Erweitern" buttons of the options
// dialogs: the change-directory dialog, started in the field's directory, whose OK gives
// the field its new value. The process's current directory is never changed.
#include <string>
#include <vector>

namespace snibox::ui {
class Application;
class HistoryStore;
}  // namespace snibox::ui

namespace snibox {

struct DirectoryChoice {
    std::string currentDirectory;         // the program's current directory
    ui::HistoryStore* history = nullptr;  // for the dialog's directory line
    std::vector<std::string> drives;      // the tree's drives (empty: the system's)
};

// Runs the change-directory dialog in the field's directory, or in the current one when
// startInCurrent is set or the field's directory is gone. After OK the field holds the
// chosen directory; after Cancel the directory the dialog started in (so a field whose
// directory vanished shows the current one). A chosen path longer than a path setting
// takes is refused with a message and the field keeps its value. True when a directory
// was chosen and taken.
bool chooseDirectory(ui::Application& app, const DirectoryChoice& where, std::string& field, bool startInCurrent);

}  // namespace snibox
