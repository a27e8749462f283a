/*
 * Holds the menus and the status line items as constexpr rows and hands out the two top tables as
 * spans. The tables nest from the inside out: item arrays stand first, then the menu bar and the
 * status definitions that refer to them. A command offered in several menus has a row in each, and
 * nothing ties those rows together, so a change to one has to be carried to the others by hand.
 */
#include "shell/menu_definitions.h"

namespace snibox::shell {

namespace {

using namespace kb;

constexpr KeyCode kAltF4 = altFunctionKey(4);
constexpr KeyCode kAltX = altLetter('X');

// "Beenden" shows Alt+X but binds Alt+F4. Within these tables Alt+X comes from kQuit in the status
// line, so it is bound only in the contexts whose items include kQuit.
constexpr MenuItemSpec kProgramMenu[] = {
    {"zu ~D~OS", "", cmDosShell, kNoKey, 0xFF07},
    {"~I~nfo", "", cmAbout, kNoKey, 0x0400},
    {"~B~eenden", "Alt+X", cmQuit, kAltF4, 0xFF08},
};

// The key text is only what the user reads and the key code is what gets bound; a new key means
// editing both fields.
constexpr MenuItemSpec kArchiveMenu[] = {
    {"Änderungen ~s~ichern", "F11", cmSaveChanges, kF11, 0x0410},
    {"Änderungen ~v~erwerfen", "Alt-F11", cmDiscardChanges, altFunctionKey(11), 0x0411},
    {"Archiv ~W~echseln...", "F6", cmChangeArchive, kF6, 0x0407},
    {},
    {"~A~rchivbeschreibung ändern...", "Alt+F6", cmEditArchiveSubject, altFunctionKey(6), 0x040F},
    {"~F~lags zurücksetzen...", "Strg+F6", cmResetFlags, ctrlFunctionKey(6), 0x0409},
    {"~N~eues Archiv anlegen...", "Shift+F6", cmNewArchive, shiftFunctionKey(6), 0x040B},
};

constexpr MenuItemSpec kEntryMenu[] = {
    {"E~x~trahieren in Datei...", "F2", cmExtractEntry, kF2, 0x0401},
    {"~M~arkierte extrahieren...", "Shift+F2", cmExtractMarked, shiftFunctionKey(2), 0x0416},
    {"~K~opieren", "Strg+F2", cmCopyEntry, ctrlFunctionKey(2), 0x040C},
    {"Markierte k~o~pieren", "Alt+F2", cmCopyMarked, altFunctionKey(2), 0x040E},
    {"~P~ositionieren", "Strg+F5", cmPositionEntry, ctrlFunctionKey(5), 0x040D},
    {"Text ~e~ditieren", "F3", cmEditorOn, kF3, 0x0421},
    {"Kop~f~ editieren", "Strg+F3", cmEditHeader, ctrlFunctionKey(3), 0x0417},
    {"~A~nsehen", "F4", cmViewEntry, kF4, 0x0408},
    {"Ü~b~ersicht", "F5", cmEntryList, kF5, 0x0402},
    {"~S~uchen...", "F7", cmSearch, kF7, 0x0413},
    {"Suchkey erweitern", "Shift-F7", cmExtendSearchKeys, shiftFunctionKey(7), 0x0418},
    {},
    {"~Z~urück", "grau -", cmPreviousEntry, kGreyMinus, 0x0403},
    {"~N~ächster", "grau +", cmNextEntry, kGreyPlus, 0x0404},
    {"Z~u~rück markiert", "grau *", cmPreviousMarked, kGreyStar, 0x0414},
    {"Nä~c~hster markiert", "grau ÷", cmNextMarked, kGreySlash, 0x0415},
    {"~L~öschen", "ENTF", cmDeleteEntry, kDel, 0x0405},
    {"~H~inzufügen", "EINF", cmAddEntry, kIns, 0x0406},
    {"Übe~r~setzen", "F9", cmCompile, kF9, 0x040A},
};

constexpr MenuItemSpec kEditorMenu[] = {
    {"~E~ditormodus einschalten", "F3", cmEditorOn, kF3, 0x0421},
    {"Editormodus ~a~usschalten", "Alt-F3", cmEditorOff, altFunctionKey(3), 0x0422},
    {},
    {"~R~ückgängig", "Alt+Rück", cmUndo, kAltBack, 0xFF10},
    {},
    {"A~u~sschneiden", "Shift+Entf", cmCut, kShiftDel, 0xFF11},
    {"~K~opieren in Snibox-Ablage", "Strg+Einf", cmCopy, kCtrlIns, 0xFF12},
    {"K~o~pieren in Windows-Ablage", "Strg+Alt+Einf", cmCopyToWindows, kNoKey, 0x0441},
    {"Einfügen aus ~S~nibox-Ablage", "Shift+Einf", cmPaste, kShiftIns, 0xFF13},
    {"Einfügen aus ~W~indows-Ablage", "Shift+Alt+Einf", cmPasteFromWindows, kNoKey, 0x0442},
    {"~L~öschen", "Strg+Entf", cmClear, kCtrlDel, 0xFF14},
    {},
    {"~Z~wischenablage", "Shift+F3", cmShowClipboard, shiftFunctionKey(3), 0x0431},
};

// Each row repeats a command of another menu with the same key and help context, only the wording
// may differ: cmEntryList has kF5 and 0x0402 here and in kEntryMenu.
constexpr MenuItemSpec kWindowMenu[] = {
    {"~E~ditormodus", "F3", cmEditorOn, kF3, 0x0421},
    {"~E~intrag ansehen", "F4", cmViewEntry, kF4, 0x0408},
    {"Eintrags-~L~iste", "F5", cmEntryList, kF5, 0x0402},
    {"A~r~chiv-Liste", "F6", cmChangeArchive, kF6, 0x0407},
    {"zu ~D~OS", "", cmDosShell, kNoKey, 0xFF07},
};

constexpr MenuItemSpec kOptionsMenu[] = {
    {"~A~llgemeines", "", cmGeneralOptions, kNoKey, 0x1001},
    {"~C~ompiler", "", cmCompilerOptions, kNoKey, 0x1002},
};

constexpr SubmenuSpec kMenuBar[] = {
    {"~P~rogramm", 0x0501, kProgramMenu},
    {"~A~rchiv", 0x0506, kArchiveMenu},
    {"~E~intrag", 0x0502, kEntryMenu},
    {"~T~exteditor", 0x0503, kEditorMenu},
    {"~F~enster", 0x0504, kWindowMenu},
    {"~O~ptionen", 0x0505, kOptionsMenu},
};

constexpr StatusItemSpec kQuit = {"~Alt+X~ Feierabend", kAltX, cmQuit};
// F10 has to work in every context without taking room on the line, so each item array below ends
// with this row.
constexpr StatusItemSpec kHiddenMenu = {"", kF10, cmMenu};
constexpr StatusItemSpec kHelp = {"~F1~ Hilfe", kF1, ui::cmHelp};
constexpr StatusItemSpec kEditorOn = {"~F3~ Editormodus", kF3, cmEditorOn};

constexpr StatusItemSpec kHiddenHelp = {"", kF1, ui::cmHelp};
constexpr StatusItemSpec kGeneralItems[] = {kQuit, kHiddenHelp, kHiddenMenu};  // no room: the hints need it
constexpr StatusItemSpec kClipboardItems[] = {kEditorOn, kHelp, kHiddenMenu};
constexpr StatusItemSpec kEditorModeItems[] = {
    {"~Alt-F3~ Betrachtermodus", altFunctionKey(3), cmEditorOff}, kHelp, kHiddenMenu};
constexpr StatusItemSpec kViewerItems[] = {
    kQuit, kEditorOn, {"~F5~ Eintragsliste", kF5, cmEntryList}, kHelp, kHiddenMenu};
constexpr StatusItemSpec kListItems[] = {kQuit, kEditorOn, {"~F4~ Einsehen ", kF4, cmViewEntry}, kHelp, kHiddenMenu};

// The ranges run from 0x0000 to 0xFFFF without gap or overlap, both ends included. Context 0x4000
// alone gets the editor mode items, while 0x4001 already falls to the viewer items; likewise
// 0x5000 is the list and 0x5001 is general again. A new range has to be cut out of an existing
// one.
constexpr StatusDefinitionSpec kStatusLine[] = {
    {0x0000, 0x38FF, kGeneralItems},
    {0x3900, 0x3FFF, kClipboardItems},
    {0x4000, 0x4000, kEditorModeItems},
    {0x4001, 0x4FFF, kViewerItems},
    {0x5000, 0x5000, kListItems},
    {0x5001, 0xFFFF, kGeneralItems},
};

}  // namespace

// Both spans point at constants with static storage, so callers may keep them for the whole run.
std::span<const SubmenuSpec> menuBarDefinition() { return kMenuBar; }
std::span<const StatusDefinitionSpec> statusLineDefinition() { return kStatusLine; }

}  // namespace snibox::shell
