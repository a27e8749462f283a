#pragma once
// The command sets of the state rules, written once: what positioning and editor mode
// switch off, what needs an open archive, what opening an archive switches on.
#include "program/command_ids.h"
#include "ui/command_set.h"

namespace snibox::shell {

// Positioning mode switches these off; its end switches them on again.
inline ui::CommandSet positioningCommands() {
    ui::CommandSet set = ui::CommandSet::none();
    set.enable(cmQuit);
    set.enableRange(190, 192);
    set.enableRange(212, 223);
    set.enableRange(228, 250);
    return set;
}

// Without an open archive these are off.
inline ui::CommandSet archiveCommands() {
    ui::CommandSet set = ui::CommandSet::none();
    set.enableRange(20, 24);
    set.enableRange(190, 215);
    set.enableRange(217, 231);
    set.enableRange(240, 250);
    return set;
}

// Opening an archive switches these on.
inline ui::CommandSet openedArchiveCommands() {
    ui::CommandSet set = ui::CommandSet::none();
    set.enableRange(191, 192);
    set.enableRange(212, 215);
    set.enable(221);
    set.enable(223);
    set.enableRange(231, 241);
    return set;
}

// What editor mode switches off, and leaving it on again: ending the program and every
// command that would choose another entry or change the archive meanwhile, positioning
// included (the hidden list would otherwise start it).
inline ui::CommandSet frozenInEditorMode() {
    ui::CommandSet set = ui::CommandSet::none();
    set.enable(cmQuit);
    set.enable(cmPositionEntry);
    set.enableRange(205, 222);
    set.enableRange(228, 231);
    set.enable(241);
    return set;
}

// The commands whose work a subsystem does; each is off while no row of the command
// table handles it.
inline constexpr CommandId kFeatureCommands[] = {
    cmEditArchiveSubject, cmEditHeader,     cmExtendSearchKeys, cmDeleteEntry,     cmAddEntry,
    cmCopyEntry,          cmResetFlags,     cmExtractEntry,     cmExtractMarked,   cmCopyMarked,
    cmSearch,             cmGeneralOptions, cmCompilerOptions,  cmCompile,         cmNewArchive};

}  // namespace snibox::shell
