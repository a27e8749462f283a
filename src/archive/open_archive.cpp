/*
 * Opens an archive into an index of entry records, moves between the entries and takes in edited
 * and new texts. Opening scans the headers and leaves the choice of the first entry to goToEntry,
 * which picks a record, loads its text into the shared text buffer and brings the display copies
 * and navigation commands up to date. Changed texts are appended to the working file and their
 * records pointed there, while untouched ones are still read from the archive file. Changes to
 * records end in a journal call, after the record has its new values. Input/output errors are
 * caught here and handed back as messages in the outcome.
 */
#include "archive/open_archive.h"
#include "archive_state_access.inl"
#include "entry_writing.inl"

#include <algorithm>
#include <cstring>
#include <optional>

#include "archive/archive_reader.h"
#include "archive/crc16.h"
#include "archive/journal_records.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

// The Ctrl-Z itself is not counted: five bytes with a Ctrl-Z in third place give 2, and without
// one the result is 5.
std::uint16_t visibleTextLength(const std::uint8_t* text, std::uint32_t size) {
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(text, 0x1A, size));
    return static_cast<std::uint16_t>(end ? end - text : size);
}

// The returned reference points into the index vector and holds only until the next record is
// added or this one removed.
EntryRecord& addEntryRecord(ArchiveState& state, const EntryHeader& header, std::uint16_t number, bool inWorkingFile) {
    EntryRecord record;
    record.header = header;
    auto& h = record.header.bytes;
    // Byte 24 is cleared with the others but not tested: 0, 0, 0, 5 stays as it is, while 0, 7, 0,
    // 5 becomes four zeros.
    if (h[21] != 0 || h[22] != 0 || h[23] != 0) h[21] = h[22] = h[23] = h[24] = 0;
    record.number = number;
    record.inWorkingFile = inWorkingFile;
    record.refreshTexts();
    fieldsOf(state).entryIndex.push_back(std::move(record));
    // Only the place moves here. The current number is the caller's to set: openArchive resets
    // both after its scan, appendNewEntry sets the number once the text is stored.
    fieldsOf(state).currentIndex = fieldsOf(state).entryIndex.size() - 1;
    return fieldsOf(state).entryIndex.back();
}

ArchiveOutcome openArchive(ArchiveState& state, std::uint16_t place) {
    ArchiveOutcome outcome;
    // The previous archive is let go before the new path is looked at, so a missing file also ends
    // with no archive open.
    endJournal(state);
    fieldsOf(state).archiveOpen = false;
    fieldsOf(state).archiveFile.reset();
    fieldsOf(state).archiveIdentity.reset();
    fieldsOf(state).events->disposeEntryList();
    if (!fileExists(fieldsOf(state).archivePath) || isDirectory(fieldsOf(state).archivePath)) {
        outcome.failed = true;
        return outcome;
    }
    fieldsOf(state).events->showHint(hcLoadingArchive);

    // The index is built as the headers are read; a refused file leaves it empty.
    fieldsOf(state).entryIndex.clear();
    ArchiveScan scan;
    try {
        BinaryFile file(fieldsOf(state).archivePath, BinaryFile::Mode::Read);
        // A guess from the length, never more records than an archive can hold.
        fieldsOf(state).entryIndex.reserve(
            static_cast<std::size_t>(std::min<std::uint64_t>(file.size() / 512, kMaxEntries)));
        // Numbers start at 1, so in a freshly opened archive the entry at place p has number p +
        // 1, which the goToEntry call below relies on.
        std::uint16_t number = 0;
        scan = walkArchive(file, [&](const ScannedEntry& entry) {
            EntryRecord& record = addEntryRecord(state, entry.header, ++number, false);
            record.dataOffset = static_cast<std::uint32_t>(entry.dataOffset);
        });
        if (!scan.error) {
            // The identity is taken before the file is moved into the state, and both are kept
            // only after a scan without error; otherwise the file closes with this block.
            fieldsOf(state).archiveIdentity = file.identity();
            fieldsOf(state).archiveFile.emplace(std::move(file));
        }
    } catch (const IoError& e) {
        scan.error = ioFailureMessage(e);
    }
    if (scan.error) {
        // Records read before the error are in the index already and have to go.
        fieldsOf(state).entryIndex.clear();
        fieldsOf(state).archiveOpen = false;
        outcome.fail(*scan.error);
        return outcome;
    }
    const auto n = static_cast<std::uint16_t>(fieldsOf(state).entryIndex.size());
    fieldsOf(state).archiveSubject = scan.description.subject();
    fieldsOf(state).lastUndeleted = fieldsOf(state).lastNumber = n;
    fieldsOf(state).firstUndeleted = 1;
    // Zero lies below all entry numbers, so a place beyond the end falls back to the first
    // undeleted entry: place 9 in an archive of five asks for number 10, finds none and goes on
    // from 0 to entry 1.
    fieldsOf(state).currentNumber = 0;
    fieldsOf(state).currentIndex = 0;
    fieldsOf(state).firstMarked = kNoMarkedEntry;
    fieldsOf(state).lastMarked = 0;
    fieldsOf(state).display.entryCount = Cp437Text(std::to_string(n));

    fieldsOf(state).events->createEntryList();
    updateMarkedBounds(state);
    // The first entry's messages are the opening's; it is opened all the same.
    outcome.tellAll(goToEntry(state, static_cast<std::uint16_t>(place + 1)));

    fieldsOf(state).archiveChanged = false;
    // The events raised up to here, the new current entry among them, still find archiveOpen
    // false.
    fieldsOf(state).archiveOpen = true;
    // True for one entry (1 is the last and not above the first) and for an empty archive (0
    // equals 0 and is below 1). At the last of three entries 3 is above 1, so it is false.
    const bool single = fieldsOf(state).currentNumber == fieldsOf(state).lastUndeleted &&
                        fieldsOf(state).currentNumber <= fieldsOf(state).firstUndeleted;
    fieldsOf(state).events->archiveOpened(!single);
    return outcome;
}

namespace {

// The record the target names, scanning the index in order; moving on with adjustBound
// also moves the bound it passes.
std::optional<std::size_t> chooseRecord(ArchiveState& state, EntryTarget target, bool adjustBound) {
    const auto& index = fieldsOf(state).entryIndex;
    const std::uint16_t current = fieldsOf(state).currentNumber;
    // Numbers are compared, not places, because focusEntry can move the current number away from
    // the current index. With 3 and 4 deleted and 2 current, this gives the place of entry 5.
    auto nextUndeleted = [&]() -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < index.size(); ++i)
            if (index[i].number > current && !hasFlag(index[i], efDeleted)) return i;
        return std::nullopt;
    };
    auto previousUndeleted = [&]() -> std::optional<std::size_t> {
        // The test comes before the decrement, so place 0 is still visited and an empty index ends
        // the loop at once, without the unsigned counter wrapping inside the body.
        for (std::size_t i = index.size(); i-- > 0;)
            if (index[i].number < current && !hasFlag(index[i], efDeleted)) return i;
        return std::nullopt;
    };

    // When the wanted entry is gone or deleted, the search goes on from the current number, not
    // from the wanted one, first forwards and then backwards.
    if (const auto* number = std::get_if<std::uint16_t>(&target)) {
        for (std::size_t i = 0; i < index.size(); ++i)
            if (index[i].number == *number && !hasFlag(index[i], efDeleted)) return i;
        if (auto i = nextUndeleted()) return i;
        return previousUndeleted();
    }
    switch (std::get<EntrySelector>(target)) {
        case EntrySelector::NextUndeleted: {
            auto i = nextUndeleted();
            // The entry reached becomes the lower bound, so updateNavigationCommands then reports
            // nothing before it. The previous case does the same with the upper bound.
            if (i && adjustBound) fieldsOf(state).firstUndeleted = index[*i].number;
            return i;
        }
        case EntrySelector::PreviousUndeleted: {
            auto i = previousUndeleted();
            if (i && adjustBound) fieldsOf(state).lastUndeleted = index[*i].number;
            return i;
        }
        case EntrySelector::NextMarked:
            // With no marks the last one is 0 and the first 0xFFFF, so neither this test nor its
            // counterpart below can succeed.
            if (current < fieldsOf(state).lastMarked)
                for (std::size_t i = 0; i < index.size(); ++i)
                    if (index[i].number > current && hasFlag(index[i], efMarked)) return i;
            return std::nullopt;
        case EntrySelector::PreviousMarked:
            if (current > fieldsOf(state).firstMarked)
                for (std::size_t i = index.size(); i-- > 0;)
                    if (index[i].number < current && hasFlag(index[i], efMarked)) return i;
            return std::nullopt;
    }
    return std::nullopt;
}

// Reads the record's text into the text buffer; false when it does not fit there.
bool loadText(ArchiveState& state, const EntryRecord& record) {
    const EntryHeader& h = record.header;
    const std::uint32_t packed = h.packedSize();
    const std::uint32_t unpacked = h.unpackedSize();
    // Both sizes are checked before anything is read, since the packed bytes and the unpacked text
    // each have to fit a buffer of this size.
    if (packed > kEntryBufferSize || unpacked > kEntryBufferSize) return false;
    auto read = [&](std::uint8_t* into, std::uint32_t length) -> std::size_t {
        if (record.inWorkingFile) return fieldsOf(state).workingFile.read(record.dataOffset, into, length);
        if (!fieldsOf(state).archiveFile) throw IoError(fieldsOf(state).archivePath, IoProblem::NotOpen);
        return fieldsOf(state).archiveFile->readAt(record.dataOffset, into, length);
    };
    std::uint8_t* text = state.buffers.text.data();
    // Working-file texts are stored plain whatever method the header still names, because
    // storeEditedText changes the sizes but not the method. That is why the place is asked before
    // the header.
    if (record.inWorkingFile || h.isStored()) {
        const std::size_t got = read(text, packed);
        // Zeroes the rest of the buffer, so neither a short read nor a shorter text leaves bytes
        // of the previous entry behind.
        std::memset(text + got, 0, kEntryBufferSize - got);
    } else {
        const std::size_t got = read(state.buffers.packed.data(), packed);
        // The decoder gets the number of bytes really read, not the packed size, so that after a
        // short read it is not given old buffer contents as input.
        fieldsOf(state).codec.decode(state.buffers.packed.data(), got, text, static_cast<std::uint16_t>(unpacked));
    }
    return true;
}

// The display copies of the current entry's header.
void refreshDisplayCopies(ArchiveFields& f) {
    const EntryRecord& record = f.entryIndex[f.currentIndex];
    const EntryHeader& h = record.header;
    f.display.number = Cp437Text(std::to_string(record.number));
    f.display.dateText = Cp437Text(record.dateText);
    f.display.author = h.author();
    f.display.subject = h.subject();
    f.display.source = h.source().substr(0, 40);
    f.display.searchKeys = h.searchKeys();
}

}  // namespace

// A damaged text counts as loaded and is shown with a warning; one that is too large or unreadable
// is replaced by an empty text and sets failed.
ArchiveOutcome goToEntry(ArchiveState& state, EntryTarget target, bool adjustBound) {
    ArchiveOutcome outcome;
    if (fieldsOf(state).entryIndex.empty()) return outcome;
    auto chosen = chooseRecord(state, target, adjustBound);
    // Without a match the current entry is loaded again. The limit keeps the place inside the
    // index: place 7 with five records becomes 4.
    const std::size_t index =
        chosen ? *chosen : std::min(fieldsOf(state).currentIndex, fieldsOf(state).entryIndex.size() - 1);
    EntryRecord& record = fieldsOf(state).entryIndex[index];
    fieldsOf(state).currentIndex = index;
    fieldsOf(state).currentNumber = record.number;
    // Listeners hear of the new record while the text buffer still holds the previous text.
    fieldsOf(state).events->currentEntryChanged(record);

    const EntryHeader& h = record.header;
    refreshDisplayCopies(fieldsOf(state));

    // The state is complete when the messages come back, so that what stands behind the
    // box is the new entry (an empty text where it could not be loaded).
    bool loaded = false;
    std::optional<ArchiveMessage> failure;
    try {
        loaded = loadText(state, record);
        if (!loaded)
            failure = ArchiveMessage{ArchiveMessageKind::EntryTooLarge, fieldsOf(state).archivePath, record.number};
        // A text read from the archive is checked against its CRC: damaged bytes decode
        // to garbage, which the user must not take for the entry.
        else if (!record.inWorkingFile && Crc16(state.buffers.text.data(), h.unpackedSize()) != h.crc())
            failure = ArchiveMessage{ArchiveMessageKind::EntryDamaged, fieldsOf(state).archivePath, record.number};
    } catch (const IoError& e) {
        failure = ioFailureMessage(e, record.number);
    }
    if (loaded) {
        fieldsOf(state).textLength = visibleTextLength(state.buffers.text.data(), h.unpackedSize());
    } else {
        // The number and display copies already name the new entry, so the old text must not
        // remain beside them.
        fieldsOf(state).textLength = 0;
        std::fill(state.buffers.text.begin(), state.buffers.text.end(), 0);
    }
    fieldsOf(state).display.textLength = Cp437Text(std::to_string(fieldsOf(state).textLength));
    updateNavigationCommands(state);
    if (failure) outcome.tell(*failure);
    // A text that could not be loaded leaves the entry current with an empty text.
    outcome.failed = !loaded;
    return outcome;
}

void updateNavigationCommands(ArchiveState& state) {
    const std::uint16_t n = fieldsOf(state).currentNumber;
    // The comparisons are strict: with undeleted entries 1 to 5, entry 1 can only go on and entry
    // 5 only go back.
    fieldsOf(state).events->navigationChanged(
        n > fieldsOf(state).firstUndeleted,
        n < fieldsOf(state).lastUndeleted,
        fieldsOf(state).firstMarked != kNoMarkedEntry && n > fieldsOf(state).firstMarked,
        n < fieldsOf(state).lastMarked);
}

void updateMarkedBounds(ArchiveState& state) {
    // The empty change is there for what changeMarks does after it: the bounds are counted again
    // and the flags journalled.
    state.changeMarks([](EntryIndex&) {});
}

// First and last are meant in index order: marks on 2, 5 and 7 give 2 and 7. Without marks the
// starting values stay, and they shut off both marked moves in chooseRecord.
void ArchiveState::recountMarks() {
    f_.firstMarked = kNoMarkedEntry;
    f_.lastMarked = 0;
    for (const auto& record : f_.entryIndex) {
        if (!hasFlag(record, efMarked)) continue;
        if (f_.firstMarked == kNoMarkedEntry) f_.firstMarked = record.number;
        f_.lastMarked = record.number;
    }
}

void ArchiveState::entryChanged(std::size_t place) {
    f_.entryIndex[place].refreshTexts();
    recountMarks();
    if (place == f_.currentIndex) refreshDisplayCopies(f_);
    journalEntry(*this, place);
}

void ArchiveState::recordChange() { journalChanged(*this); }

void ArchiveState::recordFlags() { journalFlags(*this); }

// Setting comes before clearing, so a bit in both masks ends up cleared: flags 0 with set 3 and
// clear 1 become 2. The archive is not marked as changed here; storedMarksChanged does that where
// marks are saved.
void ArchiveState::changeEntryFlags(std::size_t place, std::uint8_t set, std::uint8_t clear) {
    if (place >= f_.entryIndex.size()) return;
    EntryRecord& record = f_.entryIndex[place];
    setFlag(record, set);
    clearFlag(record, clear);
    recountMarks();
    journalEntry(*this, place);
}

void ArchiveState::changeCurrentHeader(Cp437View subject, Cp437View author, Cp437View keys) {
    if (f_.currentIndex >= f_.entryIndex.size()) return;
    EntryRecord& record = f_.entryIndex[f_.currentIndex];
    EntryHeader& h = record.header;
    h.setSubject(subject);
    h.setAuthor(author);
    h.setSearchKeys(keys);
    // The copies are read back from the header, not taken from the arguments, so they show what
    // the setters really stored.
    f_.display.subject = h.subject();
    f_.display.author = h.author();
    f_.display.searchKeys = h.searchKeys();
    // The list line's subject and author columns follow.
    record.refreshTexts();
    f_.archiveChanged = true;
    journalEntry(*this, f_.currentIndex);
}

void ArchiveState::changeCurrentSearchKeys(Cp437View keys) {
    if (f_.currentIndex >= f_.entryIndex.size()) return;
    EntryHeader& h = f_.entryIndex[f_.currentIndex].header;
    h.setSearchKeys(keys);
    f_.display.searchKeys = h.searchKeys();
    f_.archiveChanged = true;
    journalEntry(*this, f_.currentIndex);
}

// Until goToEntry runs, the current number and the current index may name different entries;
// operations that go by the index still work on the loaded one.
void ArchiveState::focusEntry(std::size_t place) {
    if (place >= f_.entryIndex.size()) return;
    f_.currentNumber = f_.entryIndex[place].number;
}

// Unlike discardArchive, this leaves archiveChanged as it is and closes the working file instead
// of removing it.
void ArchiveState::closeKeepingWorkingFile() {
    closeJournal(*this);
    f_.workingFile.close();
    f_.archiveFile.reset();
    f_.archiveOpen = false;
}

// The header must come with the sizes of the new text already in it: nothing here derives them
// from length, and loadText will later read by them.
ArchiveOutcome appendNewEntry(ArchiveState& state, const EntryHeader& header, std::uint16_t length) {
    ArchiveOutcome outcome;
    ArchiveFields& f = fieldsOf(state);
    // Remembered because addEntryRecord moves the current index to the new record before its text
    // is stored.
    const std::size_t previousIndex = f.currentIndex;
    const auto number = static_cast<std::uint16_t>(f.entryIndex.size() + 1);
    EntryRecord& record = addEntryRecord(state, header, number, true);
    try {
        appendToWorkingFile(state, record, length);
    } catch (const IoError& e) {
        // Removing the record ends the life of the reference to it. The old place must be back
        // before goToEntry runs, which falls back on it.
        f.entryIndex.pop_back();
        f.currentIndex = previousIndex;
        // The text buffer holds the refused text; the current entry's comes back.
        outcome.tellAll(goToEntry(state, f.currentNumber));
        outcome.fail(ioFailureMessage(e));
        return outcome;
    }
    f.lastNumber = static_cast<std::uint16_t>(f.lastNumber + 1);
    f.lastUndeleted = f.lastNumber;
    f.currentNumber = number;
    f.archiveChanged = true;
    journalEntry(state, f.entryIndex.size() - 1);
    return outcome;
}

void appendToWorkingFile(ArchiveState& state, EntryRecord& record, std::uint16_t length) {
    // The offset is assigned after the append has returned, so when that throws the record still
    // points to its former data.
    record.dataOffset = fieldsOf(state).workingFile.append(state.buffers.text.data(), length);
    record.inWorkingFile = true;
}

ArchiveOutcome storeEditedText(ArchiveState& state, std::size_t place, std::uint16_t length) {
    ArchiveOutcome outcome;
    // A place outside the index throws std::out_of_range, which the handler below does not catch.
    EntryRecord& record = fieldsOf(state).entryIndex.at(place);
    try {
        appendToWorkingFile(state, record, length);
    } catch (const IoError& e) {
        outcome.fail(ioFailureMessage(e));
        return outcome;
    }
    // The working file holds the text unpacked, so both sizes are the same: 1200 bytes give 1200
    // twice. The CRC is not renewed here, and goToEntry does not compare it for working-file
    // texts.
    record.header.setPackedSize(length);
    record.header.setUnpackedSize(length);
    setFlag(record, efEdited);
    record.header.setSource("bearbeitet");
    fieldsOf(state).archiveChanged = true;
    journalEntry(state, place);
    // The text is stored: what loading it again says is a message, no failure.
    outcome.tellAll(goToEntry(state, fieldsOf(state).currentNumber));
    return outcome;
}

ArchiveOutcome checkDiskSpace(ArchiveState& state) {
    ArchiveOutcome outcome;
    const auto free = freeDiskSpace(".");
    // Unknown free space gives no warning. The product is formed in 64 bits, since a setting of
    // 4194304 KB or more would overflow 32; the default of 2000 KB means 2048000 bytes.
    if (free && *free < std::uint64_t{fieldsOf(state).minKBDiskFree} * 1024)
        outcome.tell(ArchiveMessage{ArchiveMessageKind::DiskAlmostFull, currentDirectory()});
    return outcome;
}

SaveResult closeArchive(ArchiveState& state) {
    SaveResult saved = saveArchive(state);
    // Having nothing to save counts as success too. After a refusal or an error the files, the
    // journal and the changes are left alone.
    if (saved) discardArchive(state);
    return saved;
}

// The index, the current entry and the display copies are not reset; the next successful
// openArchive builds them anew.
void discardArchive(ArchiveState& state) {
    fieldsOf(state).archiveFile.reset();
    fieldsOf(state).archiveIdentity.reset();
    endJournal(state);
    fieldsOf(state).workingFile.remove();
    fieldsOf(state).archiveChanged = false;
    fieldsOf(state).archiveOpen = false;
}

}  // namespace snibox
