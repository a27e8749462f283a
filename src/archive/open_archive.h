#pragma once
// The open archive: its entry index, the current entry, the working file, navigation,
// saving and closing. One ArchiveState per program run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "archive/archive_events.h"
#include "archive/entry_buffers.h"
#include "archive/entry_record.h"
#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "archive/working_file.h"
#include "platform/binary_file.h"
#include "platform/safe_replace.h"

namespace snibox {

enum class EntrySelector { NextUndeleted, PreviousUndeleted, NextMarked, PreviousMarked };

// An entry number, or one of the four ways of moving on.
using EntryTarget = std::variant<std::uint16_t, EntrySelector>;

// The texts the header view shows for the current entry.
struct DisplayCopies {
    std::string number;      // up to 5 digits
    std::string dateText;    // 16
    std::string author;      // 35
    std::string subject;     // 40
    std::string source;      // the first 40 characters
    std::string searchKeys;  // 70
    std::string textLength;  // up to 5 digits
    std::string entryCount;  // the entry count at opening
};

inline constexpr std::uint16_t kNoMarkedEntry = 0xFFFF;

// How a save ended. Saving either puts the complete new archive in place or changes
// nothing at all: after a failure the open archive, its index and the working file stay
// exactly as they were, so that the user can save again.
enum class SaveOutcome {
    NothingToSave,       // no changes: no file written
    Saved,               // the new archive took the name; the old one is the ".bak"
    SavedArchiveWasGone, // the archive had been deleted or renamed: written anew, no ".bak"
    ChangedOutside,      // another file or other bytes under the archive's name: refused
    Failed,              // an input/output error; file and reason say which and why
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    std::string file;        // the file that failed (Failed), or the archive
    std::string reason;      // the system's reason (Failed), in words
    int errorNumber = 0;     // its errno value, 0 when the program found the problem
    // Saved, but the flush of the directory failed: the new name may not survive a crash.
    std::string directoryFlushFailure;
    // Saved, but the new file lacks something of the old one (its owner, say).
    std::vector<ReplaceWarning> warnings;

    bool ok() const {
        return outcome == SaveOutcome::NothingToSave || outcome == SaveOutcome::Saved ||
               outcome == SaveOutcome::SavedArchiveWasGone;
    }
    explicit operator bool() const { return ok(); }
};

class ArchiveState {
public:
    ArchiveState(EntryBuffers& buffers, ArchiveEvents& events) : buffers(buffers), events(&events) {}
    ArchiveState(const ArchiveState&) = delete;
    ArchiveState& operator=(const ArchiveState&) = delete;

    EntryBuffers& buffers;
    ArchiveEvents* events;

    std::string archivePath;               // full path of the archive file
    std::optional<BinaryFile> archiveFile; // open for reading while the archive is open
    std::optional<FileIdentity> archiveIdentity;  // the archive as opened, to see changes from outside
    std::string archiveSubject;            // up to 65 characters
    bool archiveOpen = false;
    bool archiveChanged = false;
    EntryIndex entryIndex;
    std::size_t currentIndex = 0;          // place of the current record in the index
    std::uint16_t currentNumber = 0;
    std::uint16_t lastNumber = 0;
    std::uint16_t firstUndeleted = 0;
    std::uint16_t lastUndeleted = 0;
    std::uint16_t firstMarked = kNoMarkedEntry;
    std::uint16_t lastMarked = 0;
    std::uint16_t textLength = 0;
    DisplayCopies display;
    WorkingFile workingFile;
    LzhufCodec codec;
    std::uint32_t minKBDiskFree = 2000;    // the setting MinKBDiskFree

    EntryRecord* currentRecord() {
        return currentIndex < entryIndex.size() ? &entryIndex[currentIndex] : nullptr;
    }
    const std::uint8_t* text() const { return buffers.text.data(); }
};

// Opens state.archivePath and makes the entry at the 0-based place current; false when
// nothing was opened (a missing file says nothing, a faulty one reports why).
bool openArchive(ArchiveState& state, std::uint16_t place);
// Saves changes, then closes the files and deletes the working file. When saving fails
// nothing is closed: the archive stays open with every change, and the result says why.
SaveResult closeArchive(ArchiveState& state);
// Closes without saving: the files closed, the working file deleted, the changes gone.
void discardArchive(ArchiveState& state);
// Writes the archive anew when it has changes, after checking that the file under its
// name is still the one opened. Success leaves the archive file and the working file
// closed (the caller reopens); anything else leaves the state untouched.
SaveResult saveArchive(ArchiveState& state);
// The complete new archive under a free name ("NAME-gerettet.SWG", numbered when taken)
// in the first of the directories that takes it, for when the archive itself cannot be
// saved and nobody can be asked. Changes nothing in the state; returns the path written,
// or empty when no directory took it.
std::string saveRecoveryArchive(ArchiveState& state, const std::vector<std::string>& directories);
// Appends one entry (its header as it stands and its data) to an output file; a text
// from the working file is compressed, the record itself stays as it is.
void writeEntry(ArchiveState& state, const EntryRecord& record, BinaryFile& output);
// Makes the chosen entry current and loads its text into the text buffer.
void goToEntry(ArchiveState& state, EntryTarget target, bool adjustBound = false);
// Builds a record from a header, appends it to the index and makes it current.
EntryRecord& addEntryRecord(ArchiveState& state, const EntryHeader& header, std::uint16_t number, bool inWorkingFile);
// Stores the first length bytes of the text buffer in the working file for the record.
void appendToWorkingFile(ArchiveState& state, EntryRecord& record, std::uint16_t length);
// Makes the first length bytes of the text buffer the record's new, edited text: stored
// in the working file, both sizes the length, flag "E", source "bearbeitet", the archive
// changed, and the current entry loaded again.
void storeEditedText(ArchiveState& state, EntryRecord& record, std::uint16_t length);
void updateMarkedBounds(ArchiveState& state);
void updateNavigationCommands(ArchiveState& state);
// False after warning that the current directory's file system is short of space.
bool checkDiskSpace(ArchiveState& state);

inline void setFlag(EntryRecord& record, std::uint8_t mask) { record.header.setFlags(record.header.flags() | mask); }
inline void clearFlag(EntryRecord& record, std::uint8_t mask) {
    record.header.setFlags(static_cast<std::uint8_t>(record.header.flags() & ~mask));
}
inline bool hasFlag(const EntryRecord& record, std::uint8_t mask) { return (record.header.flags() & mask) != 0; }

// The length of a text as shown and edited: up to the first Ctrl-Z.
std::uint16_t visibleTextLength(const std::uint8_t* text, std::uint32_t size);

}  // namespace snibox
