#pragma once
// "Programm-Einstellungen": the three working directories (shown, changed only through
// the directory dialog), the base name of extracted files, the disk-space threshold and
// the five switches. The dialog works on a copy of the settings; storeInto writes the
// copy back after OK.
#include <cstdint>
#include <string>

#include "dialogs/shown_text.h"
#include "settings/settings.h"
#include "settings/ui/choose_directory.h"
#include "ui/dialog.h"

namespace snibox::ui {
class CheckBoxes;
class InputLine;
}  // namespace snibox::ui

namespace snibox {

class ProgramContext;

inline constexpr long kMinThreshold = 100;
inline constexpr long kMaxThreshold = 20000;

class GeneralOptionsDialog : public ui::Dialog {
public:
    GeneralOptionsDialog(const Settings& settings, std::uint32_t minKBDiskFree, DirectoryChoice where);

    // The dialog's values, in the order of the copy; the threshold has passed its check.
    void storeInto(Settings& settings, std::uint32_t& minKBDiskFree) const;

    ui::InputLine* directoryLine(int index) const { return directoryLines_[index]; }
    ui::InputLine* expandNameLine() const { return expandNameLine_; }
    ui::InputLine* thresholdLine() const { return thresholdLine_; }
    ui::CheckBoxes* switches() const { return switches_; }

    void handleEvent(ui::Event& event) override;

private:
    void addDirectoryRow(int index, int y, const char* label, Cp437View button, ui::CommandId command,
                         std::uint16_t helpCtx);
    void addControls();
    // Shows the copy in every control, replacing what was typed or toggled since.
    void loadControls();
    void changeDirectory(std::string& field);

    Settings copy_;
    DirectoryChoice where_;
    dialogs::ShownText expandNameShown_;
    ui::InputLine* directoryLines_[3] = {};
    ui::InputLine* expandNameLine_ = nullptr;
    ui::InputLine* thresholdLine_ = nullptr;
    ui::CheckBoxes* switches_ = nullptr;
};

// Runs the dialog on the program's settings; true when it was closed with OK and the
// settings took its values.
bool generalOptionsDialog(ProgramContext& context);

}  // namespace snibox
