#pragma once
// The open archive: its entry index, the current entry, the working file, navigation,
// saving and closing. One ArchiveState per program run. Every operation that can fail or
// has something to tell the user returns it (ArchiveOutcome, SaveResult); none lets an
// input/output error out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "archive/archive_events.h"
#include "archive/archive_outcome.h"
#include "archive/entry_buffers.h"
#include "archive/entry_record.h"
#include "archive/journal.h"
#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "archive/working_file.h"
#include "platform/binary_file.h"
#include "platform/codepage437.h"
#include "platform/safe_replace.h"

namespace snibox {

enum class EntrySelector { NextUndeleted, PreviousUndeleted, NextMarked, PreviousMarked };

// An entry number, or one of the four ways of moving on.
using EntryTarget = std::variant<std::uint16_t, EntrySelector>;

// The texts the header view shows for the current entry.
struct DisplayCopies {
    Cp437Text number;      // up to 5 digits
    Cp437Text dateText;    // 16
    Cp437Text author;      // 35
    Cp437Text subject;     // 40
    Cp437Text source;      // the first 40 characters
    Cp437Text searchKeys;  // 70
    Cp437Text textLength;  // up to 5 digits
    Cp437Text entryCount;  // the entry count at opening
};

inline constexpr std::uint16_t kNoMarkedEntry = 0xFFFF;

// How a save ended. Saving either puts the complete new archive in place or changes
// nothing at all: after a failure the open archive, its index and the working file stay
// exactly as they were, so that the user can save again.
enum class SaveOutcome {
    NothingToSave,        // no changes: no file written
    Saved,                // the new archive took the name; the old one is the ".bak"
    SavedArchiveWasGone,  // the archive had been deleted or renamed: written anew, no ".bak"
    ChangedOutside,       // another file or other bytes under the archive's name: refused
    Failed,               // an input/output error; file and reason say which and why
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    std::string file;     // the file that failed (Failed), or the archive
    std::string reason;   // the system's reason (Failed), in words
    int errorNumber = 0;  // its errno value, 0 when the program found the problem
    // Saved, but the flush of the directory failed: the new name may not survive a crash.
    std::string directoryFlushFailure;
    // Saved, but the new file lacks something of the old one (its owner, say).
    std::vector<ReplaceWarning> warnings;
    // What came up besides, before the save's own report: the disk nearly full after it.
    std::vector<ArchiveMessage> messages;

    bool ok() const {
        return outcome == SaveOutcome::NothingToSave || outcome == SaveOutcome::Saved ||
               outcome == SaveOutcome::SavedArchiveWasGone;
    }
    explicit operator bool() const { return ok(); }
};

// The open archive's data. Only the archive core's operations change it (through
// ArchiveStateAccess, which only the core's sources see); the rest of the program reads
// it through ArchiveState's const views.
struct ArchiveFields {
    explicit ArchiveFields(ArchiveEvents& eventSink) : events(&eventSink) {}
    ArchiveEvents* events;
    std::string archivePath;                      // full path of the archive file
    std::optional<BinaryFile> archiveFile;        // open for reading while the archive is open
    std::optional<FileIdentity> archiveIdentity;  // the archive as opened, to see changes from outside
    Cp437Text archiveSubject;                     // up to 65 characters
    bool archiveOpen = false;
    bool archiveChanged = false;
    EntryIndex entryIndex;
    std::size_t currentIndex = 0;     // place of the current record in the index
    std::uint16_t currentNumber = 0;  // the loaded entry's, or the list's focus since
    std::uint16_t lastNumber = 0;
    std::uint16_t firstUndeleted = 0;
    std::uint16_t lastUndeleted = 0;
    std::uint16_t firstMarked = kNoMarkedEntry;  // the bounds follow every change of a mark
    std::uint16_t lastMarked = 0;
    std::uint16_t textLength = 0;
    DisplayCopies display;  // always the current entry's header
    WorkingFile workingFile;
    LzhufCodec codec;
    std::uint32_t minKBDiskFree = 2000;      // the setting MinKBDiskFree
    Journal journal;                         // the unsaved changes, for a run after a crash
    std::vector<std::uint8_t> journalFlags;  // the flags the journal holds last
    // Why the journal could not be written, until the shell has shown it.
    std::optional<ArchiveMessage> journalFailure;
};

// The state of the open archive, one per program run. Its fields are private: they
// change through the named operations below and the archive core's free functions of
// this folder, which keep the invariants between them (the current entry's place and
// number, the bounds of undeleted and marked entries, the display copies, "changed").
class ArchiveState {
    ArchiveFields f_;
    friend class ArchiveStateAccess;

public:
    ArchiveState(EntryBuffers& entryBuffers, ArchiveEvents& events) : f_(events), buffers(entryBuffers) {}
    ArchiveState(const ArchiveState&) = delete;
    ArchiveState& operator=(const ArchiveState&) = delete;

    // The two entry buffers, shared with the editors: storage, not state.
    EntryBuffers& buffers;

    // --- read access
    const std::string& archivePath{f_.archivePath};
    const std::optional<BinaryFile>& archiveFile{f_.archiveFile};
    const Cp437Text& archiveSubject{f_.archiveSubject};
    const bool& archiveOpen{f_.archiveOpen};
    const bool& archiveChanged{f_.archiveChanged};
    const EntryIndex& entryIndex{f_.entryIndex};
    const std::size_t& currentIndex{f_.currentIndex};
    const std::uint16_t& currentNumber{f_.currentNumber};
    const std::uint16_t& lastNumber{f_.lastNumber};
    const std::uint16_t& firstUndeleted{f_.firstUndeleted};
    const std::uint16_t& lastUndeleted{f_.lastUndeleted};
    const std::uint16_t& firstMarked{f_.firstMarked};
    const std::uint16_t& lastMarked{f_.lastMarked};
    const std::uint16_t& textLength{f_.textLength};
    const DisplayCopies& display{f_.display};
    const WorkingFile& workingFile{f_.workingFile};
    const std::uint32_t& minKBDiskFree{f_.minKBDiskFree};

    const EntryRecord* currentRecord() const {
        return f_.currentIndex < f_.entryIndex.size() ? &f_.entryIndex[f_.currentIndex] : nullptr;
    }
    const std::uint8_t* text() const { return buffers.text.data(); }

    // --- the operations for the rest of the program
    // The archive the next openArchive opens (the remembered one, or the one chosen).
    void setArchivePath(std::string path) { f_.archivePath = std::move(path); }
    void setMinKBDiskFree(std::uint32_t kb) { f_.minKBDiskFree = kb; }
    void setWorkingFilePath(std::string path) { f_.workingFile.setPath(std::move(path)); }
    // A change that saving must write (an edited header, a moved entry).
    void markChanged() {
        f_.archiveChanged = true;
        recordChange();
    }
    // The changes are no longer to be saved: discarded, or rescued elsewhere.
    void forgetChanges() { f_.archiveChanged = false; }
    // The entry flags the user sees as marks (marked, extracted, compiled) changed; with
    // the setting that stores them in the archive, that is a change to save.
    void storedMarksChanged(bool marksStored) {
        if (!marksStored) return;
        f_.archiveChanged = true;
        recordChange();
    }
    // Sets and clears flags of the entry at the 0-based place (of the current entry);
    // the bounds of the marked entries follow. No such entry, no change.
    void changeEntryFlags(std::size_t place, std::uint8_t set, std::uint8_t clear);
    void changeCurrentFlags(std::uint8_t set, std::uint8_t clear) { changeEntryFlags(f_.currentIndex, set, clear); }
    // Gives change the index to set or clear marks (and search hits) in; the bounds of
    // the marked entries follow, also when change throws.
    template <class Change>
    void changeMarks(Change&& change) {
        try {
            change(f_.entryIndex);
        } catch (...) {
            recountMarks();
            recordFlags();
            throw;
        }
        recountMarks();
        recordFlags();
    }
    // Gives change one record to change its flags or header in (never its number or its
    // data); its list texts, the bounds of the marked entries and, for the current entry,
    // the display copies follow. Whether that is a change to save is the caller's word.
    template <class Change>
    void changeEntry(std::size_t place, Change&& change) {
        if (place >= f_.entryIndex.size()) return;
        change(f_.entryIndex[place]);
        entryChanged(place);
    }
    // Writes header's subject, author and search keys into the current entry: its list
    // texts and the display copies follow, the archive is changed.
    void changeCurrentHeader(Cp437View subject, Cp437View author, Cp437View keys);
    void changeCurrentSearchKeys(Cp437View keys);
    // The text buffer holds a text read from a file (not the current entry's).
    void setLoadedTextLength(std::uint16_t length) { f_.textLength = length; }
    // The list's focus moved to the entry at the 0-based place: the current number (from
    // which the moves go on) follows it, the loaded entry (currentRecord, its text and
    // the display copies) stays until goToEntry chooses one.
    void focusEntry(std::size_t place);
    // The end of a run that keeps the working file for the next: the files closed, the
    // archive no longer open, nothing deleted.
    void closeKeepingWorkingFile();
    // Why the journal could not be written, once: the failure happens inside operations
    // that otherwise succeed (a mark, a move, a stored text), so it is no part of their
    // outcome. The journal stays off until the archive is closed; the shell shows this
    // after the command, swg prints it after the step.
    [[nodiscard]] std::optional<ArchiveMessage> takeJournalFailure() { return std::exchange(f_.journalFailure, {}); }

private:
    void recountMarks();
    void entryChanged(std::size_t place);
    // The journal's records of markChanged and of changeMarks.
    void recordChange();
    void recordFlags();
};

// The archive core's own access to the fields; only the sources of src/archive include
// its definition (archive_state_access.inl).
class ArchiveStateAccess;

// Opens state.archivePath and makes the entry at the 0-based place current; failed when
// nothing was opened (a missing file says nothing, a faulty one says why). Opened, the
// messages are those of loading that entry.
[[nodiscard]] ArchiveOutcome openArchive(ArchiveState& state, std::uint16_t place);
// Saves changes, then closes the files and deletes the working file. When saving fails
// nothing is closed: the archive stays open with every change, and the result says why.
[[nodiscard]] SaveResult closeArchive(ArchiveState& state);
// Closes without saving: the files closed, the working file deleted, the changes gone.
void discardArchive(ArchiveState& state);
// Writes the archive anew when it has changes, after checking that the file under its
// name is still the one opened. Success leaves the archive file and the working file
// closed (the caller reopens); anything else leaves the state untouched.
[[nodiscard]] SaveResult saveArchive(ArchiveState& state);
// What saving writes (every entry not deleted, then the description), written to output
// and nothing of the open archive changed: the fuzzer saves into memory with it. Failed
// with the input/output error when the archive's data could not be read or written.
[[nodiscard]] ArchiveOutcome writeArchiveTo(ArchiveState& state, BinaryFile& output);

// The rescue of the whole new archive: where it went, or why it went nowhere.
struct RecoveryArchiveResult {
    std::string path;                      // empty when no directory took it
    std::vector<ArchiveMessage> messages;  // an input/output error that ended the rescue
};
// The complete new archive under a free name ("NAME-gerettet.SWG", numbered when taken)
// in the first of the directories that takes it, for when the archive itself cannot be
// saved and nobody can be asked. Changes nothing in the state.
[[nodiscard]] RecoveryArchiveResult saveRecoveryArchive(ArchiveState& state,
                                                        const std::vector<std::string>& directories);
// Makes the chosen entry current and loads its text into the text buffer. The state is
// complete also when the text cannot be loaded (then empty; failed) or does not give
// its CRC (a warning): the messages say so.
[[nodiscard]] ArchiveOutcome goToEntry(ArchiveState& state, EntryTarget target, bool adjustBound = false);
// Builds a record from a header, appends it to the index and makes it current.
EntryRecord& addEntryRecord(ArchiveState& state, const EntryHeader& header, std::uint16_t number, bool inWorkingFile);
// Makes the first length bytes of the text buffer the new, edited text of the entry at
// the 0-based place: stored in the working file, both sizes the length, flag "E", source
// "bearbeitet", the archive changed, and the current entry loaded again (its messages
// come back). Failed with the input/output error when the working file refused the text:
// nothing changed then, and the text buffer still holds the refused text.
[[nodiscard]] ArchiveOutcome storeEditedText(ArchiveState& state, std::size_t place, std::uint16_t length);
// Appends a new entry whose text is the first length bytes of the text buffer: stored in
// the working file, numbered last, current, the archive changed. Failed with the
// input/output error after the messages of loading the current entry again: the index and
// the current entry are as they were.
[[nodiscard]] ArchiveOutcome appendNewEntry(ArchiveState& state, const EntryHeader& header, std::uint16_t length);
void updateMarkedBounds(ArchiveState& state);
void updateNavigationCommands(ArchiveState& state);
// The warning that the current directory's file system is short of space, when it is.
[[nodiscard]] ArchiveOutcome checkDiskSpace(ArchiveState& state);

inline void setFlag(EntryRecord& record, std::uint8_t mask) { record.header.setFlags(record.header.flags() | mask); }
inline void clearFlag(EntryRecord& record, std::uint8_t mask) {
    record.header.setFlags(static_cast<std::uint8_t>(record.header.flags() & ~mask));
}
inline bool hasFlag(const EntryRecord& record, std::uint8_t mask) { return (record.header.flags() & mask) != 0; }

// The length of a text as shown and edited: up to the first Ctrl-Z.
std::uint16_t visibleTextLength(const std::uint8_t* text, std::uint32_t size);

}  // namespace snibox
