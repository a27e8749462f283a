#pragma once
// The command sets of the state rules, each written once by the commands' names: what
// positioning and editor mode switch off, what needs an open archive, which commands the
// editors switch themselves, and which the command-state rule decides.
#include "program/command_ids.h"
#include "ui/command_set.h"

namespace snibox::shell {

// Positioning switches these off: only the list's keys work.
inline ui::CommandSet positioningCommands() {
    return {cmQuit,          cmPositionEntry, cmEditArchiveSubject, cmEditHeader,
            cmDeleteEntry,   cmAddEntry,      cmCopyEntry,          cmResetFlags,
            cmChangeArchive, cmEntryList,     cmShowEntry,          cmViewEntry,
            cmImportRequest, cmExtractEntry,  cmExtractMarked,      cmEditorOn,
            cmCopyMarked,    cmSearch,        cmGeneralOptions,     cmCompilerOptions,
            cmCompile,       cmNewArchive,    cmShowClipboard};
}

// Without an open archive these are off.
inline ui::CommandSet archiveCommands() {
    return {cmCut,
            cmCopy,
            cmPaste,
            cmUndo,
            cmClear,
            cmPositionEntry,
            cmEditArchiveSubject,
            cmEditHeader,
            cmSaveChanges,
            cmDiscardChanges,
            cmExtendSearchKeys,
            cmEntryFocused,
            cmNextMarked,
            cmPreviousMarked,
            cmNextEntry,
            cmPreviousEntry,
            cmDeleteEntry,
            cmAddEntry,
            cmCopyEntry,
            cmResetFlags,
            cmEntryList,
            cmShowEntry,
            cmViewEntry,
            cmImportRequest,
            cmExtractEntry,
            cmExtractMarked,
            cmEditorOn,
            cmEditorOff,
            cmCopyMarked,
            cmSearch,
            cmCompile,
            cmNewArchive,
            cmShowClipboard};
}

// Editor mode switches these off: ending the program and every command that would
// choose another entry or change the archive meanwhile, positioning included (the
// hidden list would otherwise start it).
inline ui::CommandSet frozenInEditorMode() {
    return {cmQuit,          cmPositionEntry, cmEntryFocused, cmNextMarked,    cmPreviousMarked, cmNextEntry,
            cmPreviousEntry, cmDeleteEntry,   cmAddEntry,     cmCopyEntry,     cmResetFlags,     cmChangeArchive,
            cmEntryList,     cmShowEntry,     cmViewEntry,    cmImportRequest, cmExtractEntry,   cmExtractMarked,
            cmCopyMarked,    cmSearch,        cmNewArchive};
}

// Only in editor mode: leaving it and the clipboard window.
inline ui::CommandSet editorModeCommands() { return {cmEditorOff, cmShowClipboard}; }

// The focused editor switches these by its selection and the clipboard; the rule only
// switches them off where they cannot work.
inline ui::CommandSet editorOwnedCommands() { return {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmPasteFromWindows}; }

// The commands whose work a subsystem does; each is off while no row of the command
// table handles it.
inline constexpr CommandId kFeatureCommands[] = {cmEditArchiveSubject,
                                                 cmEditHeader,
                                                 cmExtendSearchKeys,
                                                 cmDeleteEntry,
                                                 cmAddEntry,
                                                 cmCopyEntry,
                                                 cmResetFlags,
                                                 cmExtractEntry,
                                                 cmExtractMarked,
                                                 cmCopyMarked,
                                                 cmSearch,
                                                 cmGeneralOptions,
                                                 cmCompilerOptions,
                                                 cmCompile,
                                                 cmNewArchive};

// Every command whose state the rule decides from the mode and the archive state; the
// others (the dialogs' and the editors' own) keep what their views set.
inline ui::CommandSet ruledCommands() {
    ui::CommandSet set = archiveCommands();
    set.enable(positioningCommands());
    set.enable(frozenInEditorMode());
    set.enable(editorModeCommands());
    for (CommandId c : kFeatureCommands) set.enable(c);
    set.enable(ui::CommandSet{cmCopyToWindows, cmGeneralOptions, cmCompilerOptions});
    set.disable(editorOwnedCommands());
    return set;
}

}  // namespace snibox::shell
