/*
 * Gives the program's commands and help contexts their numbers and brings the ui layer's general
 * commands into the same namespace, so that shell code names both alike. A command is nothing but
 * its number: command table rows and command sets hold just that, so two names must not share one.
 * When a command may be used is settled in command_sets.h from these names. A new command stays
 * outside that rule until one of the sets there lists it.
 */
#pragma once
// The program's command vocabulary. Every command can be disabled, whatever its number.
#include "ui/commands.h"

namespace snibox::shell {

using ui::cmCancel;
using ui::cmListItemSelected;
using ui::cmMenu;
using ui::cmNo;
using ui::cmOK;
using ui::cmQuit;
using ui::cmSetTimeout;
using ui::cmTimeout;
using ui::cmYes;
using ui::CommandId;

// ruledCommands() takes these five out again after archiveCommands() has put them in, so the rule
// does not own their state.
inline constexpr CommandId cmCut = 20;
inline constexpr CommandId cmCopy = 21;
inline constexpr CommandId cmPaste = 22;
inline constexpr CommandId cmUndo = 23;
inline constexpr CommandId cmClear = 24;
inline constexpr CommandId cmDosShell = 36;
inline constexpr CommandId cmCopyToWindows = 85;
inline constexpr CommandId cmPasteFromWindows = 86;
inline constexpr CommandId cmPositionEntry = 190;
inline constexpr CommandId cmEditArchiveSubject = 191;
inline constexpr CommandId cmEditHeader = 192;
// Saving and discarding need an open archive, but neither the positioning set nor the editor-mode
// set lists them.
inline constexpr CommandId cmSaveChanges = 202;
inline constexpr CommandId cmDiscardChanges = 203;
inline constexpr CommandId cmExtendSearchKeys = 204;
inline constexpr CommandId cmEntryFocused = 205;
inline constexpr CommandId cmNextMarked = 208;
inline constexpr CommandId cmPreviousMarked = 209;
inline constexpr CommandId cmNextEntry = 210;
inline constexpr CommandId cmPreviousEntry = 211;
inline constexpr CommandId cmDeleteEntry = 212;
inline constexpr CommandId cmAddEntry = 213;
inline constexpr CommandId cmCopyEntry = 214;
inline constexpr CommandId cmResetFlags = 215;
// archiveCommands() leaves this one out, so a missing archive does not switch it off, unlike
// cmNewArchive.
inline constexpr CommandId cmChangeArchive = 216;
inline constexpr CommandId cmEntryList = 217;
inline constexpr CommandId cmShowEntry = 218;
inline constexpr CommandId cmViewEntry = 219;
inline constexpr CommandId cmImportRequest = 220;
inline constexpr CommandId cmExtractEntry = 221;
inline constexpr CommandId cmExtractMarked = 222;
inline constexpr CommandId cmEditorOn = 223;
inline constexpr CommandId cmEditorOff = 224;
inline constexpr CommandId cmCopyMarked = 229;
inline constexpr CommandId cmSearch = 231;
inline constexpr CommandId cmGeneralOptions = 234;
inline constexpr CommandId cmCompilerOptions = 235;
// frozenInEditorMode() does not list compiling, so editor mode by itself leaves it on.
inline constexpr CommandId cmCompile = 240;
inline constexpr CommandId cmNewArchive = 241;
inline constexpr CommandId cmShowClipboard = 250;
// From here to the last command no set in command_sets.h names them, so the rule leaves their
// state alone.
inline constexpr CommandId cmAbout = 270;
inline constexpr CommandId cmDeriveHeader = 271;
inline constexpr CommandId cmTextStart = 510;
inline constexpr CommandId cmChangeSwagDir = 1226;
inline constexpr CommandId cmChangeImportDir = 1227;
inline constexpr CommandId cmChangeExportDir = 1228;
inline constexpr CommandId cmFindCompiler = 9000;
inline constexpr CommandId cmAddTplPath = 9001;
inline constexpr CommandId cmClearTplPath = 9002;
inline constexpr CommandId cmAddIncludePath = 9003;
inline constexpr CommandId cmClearIncludePath = 9004;
inline constexpr CommandId cmAddUnitPath = 9005;
inline constexpr CommandId cmClearUnitPath = 9006;
inline constexpr CommandId cmAddObjectPath = 9007;
inline constexpr CommandId cmClearObjectPath = 9008;

// Help contexts of the program's own windows and of its progress hints.
inline constexpr std::uint16_t hcClipboardWindow = 0x3900;
inline constexpr std::uint16_t hcEditorMode = 0x4000;
inline constexpr std::uint16_t hcViewerText = 0x4001;
inline constexpr std::uint16_t hcEntryList = 0x5000;
inline constexpr std::uint16_t hcPositioning = 0xF008;
inline constexpr std::uint16_t hcSearchingAll = 0xF004;

}  // namespace snibox::shell
