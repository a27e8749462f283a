#pragma once
// Taking up the journal a killed run left: finding the journals of the open archive,
// replaying one into it, or keeping one aside under a name that says it was not taken up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/journal.h"
#include "archive/open_archive.h"

namespace snibox {

// The word in the name of a journal (and its working file) kept aside.
inline constexpr const char* kNotRecoveredTag = "-nicht-wiederhergestellt";

struct FoundJournal {
    std::string path;
    JournalRead read;
    std::int64_t writtenAt = 0;   // the journal's last change, seconds since 1970
    bool archiveChanged = false;  // the archive on disk is no longer the one it names
};

// Reads the journal at path; nullopt when it is no journal (or cannot be read).
std::optional<FoundJournal> readJournalFile(const std::string& path);

// The journals beside the working file that belong to the open archive and that no
// running program holds, newest first.
std::vector<FoundJournal> journalsForOpenArchive(const ArchiveState& state);

// How a replay ended.
struct ReplayResult {
    bool replayed = false;
    std::size_t records = 0;  // the changes taken up
    bool torn = false;        // an end cut short (or a text missing) was left out
    std::string failure;      // why nothing was taken up, in words
    // Replayed: what loading the first entry had to say. (A journal that cannot be taken
    // over is the state's journal failure, as with every other record.)
    std::vector<ArchiveMessage> messages;
};

// Replays the journal into the open archive, which must be the one it names, unchanged:
// every change comes back as before the crash, unsaved, and the run takes over the
// journal and its working file (appending to them, deleting them when it saves).
[[nodiscard]] ReplayResult replayJournal(ArchiveState& state, const FoundJournal& journal);

// Renames the journal and its working file to names with kNotRecoveredTag; returns the
// journal's new name (empty when it could not be renamed).
std::string keepJournalAside(const FoundJournal& journal);

}  // namespace snibox
