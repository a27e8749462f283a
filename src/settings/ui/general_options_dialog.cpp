/*
 * Lets the user edit the general settings on a private copy, so that nothing reaches the program
 * before OK. The three directories change in the copy through handleEvent and changeDirectory,
 * after which loadControls shows them. The name, the threshold and the switches live in their
 * controls instead, and storeInto reads them from there. The threshold belongs to the archive
 * state rather than to Settings, so generalOptionsDialog carries it in and out as a separate
 * number, while the dialog holds it as text.
 */
#include "settings/ui/general_options_dialog.h"

#include "platform/codepage437.h"
#include "program/command_ids.h"
#include "program/program_context.h"
#include "settings/ui/options_messages.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/label.h"

namespace snibox {

using ui::Rect;

namespace {

constexpr int kExpandNameLineCapacity = static_cast<int>(kExpandNameCapacity);
constexpr int kThresholdCapacity = 8;
// The check boxes carry the low half of EinstellungenMerken; the high half stays.
constexpr std::uint32_t kSwitchBits = 0xFFFF;

// The base of a file name: plain ASCII without "/", so that it names a file in the export
// directory and fits its 8 places in the INI file as typed.
class ExpandNameValidator : public ui::Validator {
public:
    // Accepts the bytes 0x20 to 0x7E except "/". An empty text passes too, since the loop finds
    // nothing to refuse.
    bool isValidInput(Cp437View text) const override {
        for (const char c : text)
            if (c == '/' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
        return true;
    }
    // The finished name needs no further check: a text whose characters are all allowed is valid
    // as a whole.
    bool isValid(Cp437View text) const override { return isValidInput(text); }
};

}  // namespace

GeneralOptionsDialog::GeneralOptionsDialog(const Settings& settings, std::uint32_t minKBDiskFree, DirectoryChoice where)
    : Dialog(Rect(5, 0, 75, 23), "Programm-Einstellungen"), copy_(settings), where_(std::move(where)) {
    // Must come before loadControls, which shows this text; the value passed in replaces whatever
    // text the settings carried.
    copy_.MinKBDiskFreeText = std::to_string(minKBDiskFree);
    addControls();
    loadControls();
    // The first selectable control, "W~e~chseln", took the focus when it was added.
}

// Adds one directory's label, line and button. The line is kept under its index because
// loadControls fills the lines by position: 0 archives, 1 import, 2 export.
void GeneralOptionsDialog::addDirectoryRow(int index, int y, const char* label, Cp437View button, ui::CommandId command,
                                           std::uint16_t helpCtx) {
    auto* line = add<ui::InputLine>(Rect(3, y, 50, y + 1), static_cast<int>(kPathCapacity));
    line->setDisplayOnly(true);
    add<ui::Label>(Rect(3, y - 1, 35, y), dosText(label), line);
    add<ui::Button>(Rect(53, y, 65, y + 2), button, command)->setHelpCtx(helpCtx);
    directoryLines_[index] = line;
}

void GeneralOptionsDialog::addControls() {
    addDirectoryRow(0, 3, "Verzeichnis für Archiv-Dateien:", "W~e~chseln", shell::cmChangeSwagDir, 0x1111);
    addDirectoryRow(1, 6, "Verzeichnis für Import-Dateien:", "We~c~hseln", shell::cmChangeImportDir, 0x1113);
    addDirectoryRow(2, 9, "Verzeichnis für Export-Dateien:", "Wec~h~seln", shell::cmChangeExportDir, 0x1112);

    expandNameLine_ =
        add<ui::InputLine>(Rect(48, 11, 58, 12), kExpandNameLineCapacity, std::make_unique<ExpandNameValidator>());
    expandNameLine_->setHelpCtx(0x1114);
    add<ui::Label>(Rect(3, 11, 46, 12), dosText("~D~ateiname für Extrahieren von Einträgen:"), expandNameLine_);

    // The validator holds the range 100 to 20000 and reports a violation through the callback. The
    // application is looked up only when the callback runs, because the dialog is still being
    // built here; without one, no message is shown.
    thresholdLine_ = add<ui::InputLine>(
        Rect(48, 13, 58, 14),
        kThresholdCapacity,
        std::make_unique<ui::RangeValidator>(kMinThreshold, kMaxThreshold, [this](long min, long max) {
            if (ui::Application* app = application()) showThresholdOutOfRange(*app, min, max);
        }));
    thresholdLine_->setHelpCtx(0x1115);
    add<ui::Label>(Rect(3, 13, 46, 14), dosText("Minimaler ~P~lattenplatz in KB (100..20000):"), thresholdLine_);

    // The order of the boxes is the order of the bits: the first box is bit 0x01, the fifth 0x10.
    // Moving a box would change the meaning of stored settings.
    switches_ = add<ui::CheckBoxes>(Rect(3, 16, 50, 21),
                                    std::vector<Cp437Text>{dosText("Aktuelle Archiveinstellungen ~m~erken"),
                                                           dosText("~I~NI-Datei im Programmverzeichnis"),
                                                           dosText("~B~estimmte Markierungen merken"),
                                                           dosText("~S~icherheitskopien löschen"),
                                                           dosText("automatischer Kopf für ~n~euen Eintrag")});
    switches_->setHelpCtx(0x1120);
    add<ui::Label>(Rect(3, 15, 35, 16), "Allgemeines"_cp437, switches_);

    add<ui::Button>(Rect(52, 16, 65, 18), "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    add<ui::Button>(Rect(52, 18, 65, 20), "~A~bbrechen"_cp437, ui::cmCancel);
}

void GeneralOptionsDialog::loadControls() {
    const std::string* directories[] = {&copy_.SwagDir, &copy_.ImportDir, &copy_.ExportDir};
    for (int i = 0; i < 3; ++i) directoryLines_[i]->setText(toCp437(*directories[i], LineEnds::Glyphs));
    // The name goes through expandNameShown_ both ways: set supplies the text shown here, and
    // resolve in storeInto turns the line's text back into the name to store.
    expandNameLine_->setText(expandNameShown_.set(copy_.NextExpandName));
    // The threshold is digits only (its validator): the same bytes in both encodings.
    thresholdLine_->setText(Cp437View(copy_.MinKBDiskFreeText));
    switches_->setValue(copy_.EinstellungenMerken & kSwitchBits);
}

// Call this only after the dialog was closed with OK: std::stoul below throws when the threshold
// text does not begin with a number.
void GeneralOptionsDialog::storeInto(Settings& settings, std::uint32_t& minKBDiskFree) const {
    settings.SwagDir = copy_.SwagDir;
    settings.ImportDir = copy_.ImportDir;
    settings.ExportDir = copy_.ExportDir;
    settings.NextExpandName = expandNameShown_.resolve(expandNameLine_->text());
    settings.MinKBDiskFreeText = thresholdLine_->text().bytes();
    // Joins the untouched high half with the boxes' low half: a stored 0x00010005 with boxes
    // reading 0x0A gives 0x0001000A.
    settings.EinstellungenMerken = (copy_.EinstellungenMerken & ~kSwitchBits) | (switches_->value() & kSwitchBits);
    minKBDiskFree = static_cast<std::uint32_t>(std::stoul(settings.MinKBDiskFreeText));
}

void GeneralOptionsDialog::changeDirectory(std::string& field) {
    // The result is not needed, since the field can change even after Cancel, when it takes the
    // directory the dialog started in. The controls are therefore refreshed in either case.
    if (ui::Application* app = application()) chooseDirectory(*app, where_, field, false);
    loadControls();
}

void GeneralOptionsDialog::handleEvent(ui::Event& event) {
    Dialog::handleEvent(event);
    if (event.what != ui::evCommand) return;
    std::string* field = nullptr;
    switch (event.message.command) {
        case shell::cmChangeSwagDir: field = &copy_.SwagDir; break;
        case shell::cmChangeImportDir: field = &copy_.ImportDir; break;
        case shell::cmChangeExportDir: field = &copy_.ExportDir; break;
        // Other commands return before clearEvent, so they stay available to whoever handles the
        // event next.
        default: return;
    }
    clearEvent(event);
    changeDirectory(*field);
}

bool generalOptionsDialog(ProgramContext& context) {
    const DirectoryChoice where{context.state().places.currentDirectory, &context.history(), {}};
    // This local starts as the present threshold and is overwritten by storeInto, so the archive
    // state is updated only after OK.
    std::uint32_t minKBDiskFree = context.archive().minKBDiskFree;
    GeneralOptionsDialog dialog(context.settings(), minKBDiskFree, where);
    if (context.app().desktop()->execView(dialog) != ui::cmOK) return false;
    dialog.storeInto(context.settings(), minKBDiskFree);
    context.archive().setMinKBDiskFree(minKBDiskFree);
    return true;
}

}  // namespace snibox
