#pragma once
// At the start and whenever an archive is opened: the changes a killed run of the program
// left unsaved for that archive are offered back.
namespace snibox {
class ProgramContext;
}

namespace snibox::shell {

// Asks for each journal of the open archive whether to take it up: "Ja" replays it (the
// changes come back unsaved), "Nein" keeps it aside. A journal whose archive has changed
// on disk since is never replayed: a box says so, and it is kept aside.
void offerRecovery(ProgramContext& context);

}  // namespace snibox::shell
