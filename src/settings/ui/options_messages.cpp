/*
 * Shows fixed German error texts, and one built around a number range, in message boxes with an OK
 * button. The literals are UTF-8 and pass through dosText first, which gives the code page text
 * that the boxes are handed.
 */
#include "settings/ui/options_messages.h"

#include <string>

#include "platform/codepage437.h"
#include "ui/message_box.h"

namespace snibox {

namespace {
void errorBox(ui::Application& app, const char* utf8) {
    ui::messageBox(app, dosText(utf8), ui::mfError | ui::mfOKButton);
}
}  // namespace

void showThresholdOutOfRange(ui::Application& app, long min, long max) {
    // The bounds are joined into the text before its conversion: min 1 and max 500 read
    // "zwischen", a line break, then "1 und 500 liegen!".
    ui::messageBox(app,
                   dosText("Der eingegebene Wert muß zwischen\n" + std::to_string(min) + " und " + std::to_string(max) +
                           " liegen!"),
                   ui::mfError | ui::mfOKButton);
}

void showPathAlreadyListed(ui::Application& app) { errorBox(app, "\nDieser Pfad ist bereits erfaßt!"); }

void showPathListTooLong(ui::Application& app) {
    errorBox(app, "Der String wird zu lang!\nTip: CFG-Datei anlegen, falls so viele Pfade benötigt werden.");
}

void showPathTooLong(ui::Application& app) { errorBox(app, "\nDer String wird zu lang!"); }

void showInvalidName(ui::Application& app) { errorBox(app, "\nUngültiger Dateiname"); }

}  // namespace snibox
