#pragma once
// "Compiler-Einstellungen": the compiler's path (found through the file dialog), its four
// directory lists (emptied or extended one chosen directory at a time) and the target.
// The dialog works on a copy of the settings; storeInto writes the copy back after OK.
#include <string>

#include "settings/settings.h"
#include "settings/ui/choose_directory.h"
#include "ui/dialog.h"

namespace snibox::ui {
class InputLine;
class RadioButtons;
}  // namespace snibox::ui

namespace snibox {

class ProgramContext;

class CompilerOptionsDialog : public ui::Dialog {
public:
    CompilerOptionsDialog(const Settings& settings, DirectoryChoice where);

    // The dialog's values, in the order of the copy.
    void storeInto(Settings& settings) const;

    // 0 the compiler, 1..4 the lists of TPL/CFG, include, unit and object directories.
    ui::InputLine* pathLine(int index) const { return lines_[index]; }
    ui::RadioButtons* target() const { return target_; }

    void handleEvent(ui::Event& event) override;

private:
    void addControls();
    void addListRow(int index, int y);
    // Shows the copy in every control, replacing a target chosen since.
    void loadControls();
    void findCompiler();
    void extendList(std::string& list);

    Settings copy_;
    DirectoryChoice where_;
    ui::InputLine* lines_[5] = {};
    ui::RadioButtons* target_ = nullptr;
};

// Runs the dialog on the program's settings; true when it was closed with OK and the
// settings took its values.
bool compilerOptionsDialog(ProgramContext& context);

}  // namespace snibox
