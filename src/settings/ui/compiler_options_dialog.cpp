/*
 * Lets the user edit the compiler settings on a private copy, so that nothing reaches the
 * program's settings before OK. A button's command arrives in handleEvent, which changes the copy
 * through findCompiler, extendList or a plain clear and then calls loadControls to show it. The
 * path lines are display only and are never read back; the target is the one value that lives in
 * its control until storeInto fetches it. The table kListRows ties each list to its line, its two
 * commands and its label, so creating, showing, storing and command handling all follow the same
 * order.
 */
#include "settings/ui/compiler_options_dialog.h"

#include "dialogs/ui/dialog_commands.h"
#include "dialogs/ui/file_dialog.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "program/command_ids.h"
#include "program/program_context.h"
#include "settings/compiler_search.h"
#include "settings/path_list.h"
#include "settings/ui/options_messages.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/radio_buttons.h"

namespace snibox {

using ui::Rect;

namespace {

// One directory list as data: the pointer to member selects the same list in whichever Settings
// object it is applied to, the dialog's copy or the program's settings.
struct ListRow {
    std::string Settings::*list;
    ui::CommandId clear;
    ui::CommandId extend;
    const char* label;
};
// The directory lists, in the order of the lines 1..4.
constexpr ListRow kListRows[] = {
    {&Settings::TPL_und_CFG_Pfad,
     shell::cmClearTplPath,
     shell::cmAddTplPath,
     "Verzeichnisse für TPL- und CFG-Dateien:"},
    {&Settings::Include_Pfad, shell::cmClearIncludePath, shell::cmAddIncludePath, "Verzeichnisse für Include-Dateien:"},
    {&Settings::Unit_Pfad, shell::cmClearUnitPath, shell::cmAddUnitPath, "Verzeichnisse für Unit-Dateien:"},
    {&Settings::Object_Pfad, shell::cmClearObjectPath, shell::cmAddObjectPath, "Verzeichnisse für Objekt-Dateien:"},
};

// Adds a line with its label one row above it. The line's capacity equals the longest path a
// setting takes, so an accepted value fits whole.
ui::InputLine* addPathLine(ui::Dialog& d, int y, const char* label, int labelEnd) {
    auto* line = d.add<ui::InputLine>(Rect(3, y, 50, y + 1), static_cast<int>(kPathCapacity));
    line->setDisplayOnly(true);
    d.add<ui::Label>(Rect(3, y - 1, labelEnd, y), dosText(label), line);
    return line;
}

}  // namespace

// The controls must exist before loadControls, which uses the pointers that addControls stores.
CompilerOptionsDialog::CompilerOptionsDialog(const Settings& settings, DirectoryChoice where)
    : Dialog(Rect(0, 0, 78, 22), "Compiler-Einstellungen"), copy_(settings), where_(std::move(where)) {
    addControls();
    loadControls();
}

void CompilerOptionsDialog::addListRow(int index, int y) {
    const ListRow& row = kListRows[index - 1];
    lines_[index] = addPathLine(*this, y, row.label, 45);
    add<ui::Button>(Rect(51, y, 61, y + 2), "Leeren"_cp437, row.clear)->setHelpCtx(0x1302);
    add<ui::Button>(Rect(62, y, 75, y + 2), "Erweitern"_cp437, row.extend)->setHelpCtx(0x1303);
}

void CompilerOptionsDialog::addControls() {
    lines_[0] = addPathLine(*this, 3, "Name und Pfad des Kommandozeilen-Compilers:", 48);
    add<ui::Button>(Rect(51, 3, 65, 5), "Wechseln"_cp437, shell::cmFindCompiler)->setHelpCtx(0x1301);
    // Each list takes three rows, for its label, its line and the lower half of its buttons: the
    // lines land on rows 6, 9, 12 and 15.
    for (int index = 1; index <= 4; ++index) addListRow(index, 3 + 3 * index);

    target_ = add<ui::RadioButtons>(
        Rect(19, 17, 43, 20),
        std::vector<Cp437Text>{"~D~OS Real-Mode"_cp437, "DOS ~P~rotected-Mode"_cp437, "~W~indows"_cp437});
    target_->setHelpCtx(0x1304);
    add<ui::Label>(Rect(3, 17, 17, 18), "Zielumgebung:"_cp437, target_);

    add<ui::Button>(Rect(51, 19, 61, 21), "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    add<ui::Button>(Rect(62, 19, 75, 21), "~A~bbrechen"_cp437, ui::cmCancel);
}

void CompilerOptionsDialog::loadControls() {
    lines_[0]->setText(toCp437(copy_.Compiler, LineEnds::Glyphs));
    for (int index = 1; index <= 4; ++index)
        lines_[index]->setText(toCp437(copy_.*kListRows[index - 1].list, LineEnds::Glyphs));
    target_->setValue(copy_.Zielumgebung);
}

// Copies only the fields this dialog edits, so the directories and switches in the target object
// stay as they are.
void CompilerOptionsDialog::storeInto(Settings& settings) const {
    settings.Compiler = copy_.Compiler;
    for (const ListRow& row : kListRows) settings.*row.list = copy_.*row.list;
    settings.Zielumgebung = static_cast<std::uint16_t>(target_->value());
}

void CompilerOptionsDialog::findCompiler() {
    ui::Application* app = application();
    if (!app) return;
    // The field shows where the search starts, and keeps it when the search is cancelled.
    copy_.Compiler = compilerSearchDirectory(copy_.Compiler, where_.currentDirectory);
    // The search starts in the directory just put into the copy, with the wildcard appended as the
    // file pattern.
    dialogs::FileDialog dialog(addBackslash(copy_.Compiler) + std::string(kCompilerWildcard),
                               dosText("Kommandozeilen-Compiler ?pc.exe suchen"),
                               false,
                               where_.history);
    dialog.setHelpCtx(dialogs::hcFileDialog);
    if (!where_.drives.empty()) dialog.setDrives(where_.drives);
    dialog.setNameMatch(isCompilerFileName);
    // Only Cancel leaves here. After another closing command the name still has to pass the checks
    // below, and an empty one leaves the start directory in the field.
    if (app->desktop()->execView(dialog) == ui::cmCancel) return;
    const std::string chosen = dialog.getFileName();
    // A path of exactly 130 characters is still taken; from 131 on, the message appears and the
    // field keeps the start directory.
    if (chosen.size() > kPathCapacity)
        showPathTooLong(*app);
    else if (!chosen.empty())
        copy_.Compiler = chosen;
}

void CompilerOptionsDialog::extendList(std::string& list) {
    ui::Application* app = application();
    if (!app) return;
    std::string directory;
    // The new entry has no directory of its own yet, so the choice starts in the current one.
    // Giving up leaves the list alone, since only the local string was handed over.
    if (!chooseDirectory(*app, where_, directory, true)) return;
    switch (addToPathList(list, directory)) {
        case PathListAddition::Added: break;
        case PathListAddition::AlreadyListed: showPathAlreadyListed(*app); break;
        case PathListAddition::TooLong: showPathListTooLong(*app); break;
        case PathListAddition::InvalidName: showInvalidName(*app); break;
    }
}

void CompilerOptionsDialog::handleEvent(ui::Event& event) {
    // The base class goes first; what follows looks only at an event that is still a command
    // afterwards.
    Dialog::handleEvent(event);
    if (event.what != ui::evCommand) return;
    const ui::CommandId command = event.message.command;
    if (command == shell::cmFindCompiler) {
        clearEvent(event);
        findCompiler();
        loadControls();
        return;
    }
    for (const ListRow& row : kListRows) {
        if (command != row.clear && command != row.extend) continue;
        clearEvent(event);
        // Both commands touch only the copy, so Cancel also brings back a list that was emptied
        // here.
        if (command == row.extend)
            extendList(copy_.*row.list);
        else
            (copy_.*row.list).clear();
        loadControls();
        return;
    }
}

bool compilerOptionsDialog(ProgramContext& context) {
    // The empty drive list leaves the file dialog with its own drives, as findCompiler then skips
    // setDrives.
    const DirectoryChoice where{context.state().places.currentDirectory, &context.history(), {}};
    CompilerOptionsDialog dialog(context.settings(), where);
    if (context.app().desktop()->execView(dialog) != ui::cmOK) return false;
    dialog.storeInto(context.settings());
    return true;
}

}  // namespace snibox
