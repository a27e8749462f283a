/*
 * Settles the start directory once and writes the field only after the length check, so a refused
 * path leaves it untouched while Cancel still puts the start directory in.
 */
#include "settings/ui/choose_directory.h"

#include "dialogs/ui/ch_dir_dialog.h"
#include "platform/file_helpers.h"
#include "settings/settings.h"
#include "settings/ui/options_messages.h"
#include "ui/application.h"

namespace snibox {

bool chooseDirectory(ui::Application& app, const DirectoryChoice& where, std::string& field, bool startInCurrent) {
    // startInCurrent is tested first, so isDirectory is not asked about the empty field that
    // extendList passes.
    const std::string start = startInCurrent || !isDirectory(field) ? where.currentDirectory : field;
    dialogs::ChDirOptions options;
    options.changeProcessDirectory = false;
    options.startDirectory = start;
    options.drives = where.drives;
    dialogs::ChDirDialog dialog(std::move(options), where.history);
    const bool chosen = app.execView(dialog) == ui::cmOK;
    if (chosen && dialog.directory().size() > kPathCapacity) {
        showPathTooLong(app);
        return false;
    }
    field = chosen ? dialog.directory() : start;
    return chosen;
}

}  // namespace snibox
