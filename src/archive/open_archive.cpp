#include "archive/open_archive.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "archive/archive_reader.h"
#include "archive/crc16.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

std::uint16_t visibleTextLength(const std::uint8_t* text, std::uint32_t size) {
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(text, 0x1A, size));
    return static_cast<std::uint16_t>(end ? end - text : size);
}

EntryRecord& addEntryRecord(ArchiveState& state, const EntryHeader& header, std::uint16_t number, bool inWorkingFile) {
    EntryRecord record;
    record.header = header;
    auto& h = record.header.bytes;
    if (h[21] != 0 || h[22] != 0 || h[23] != 0) h[21] = h[22] = h[23] = h[24] = 0;
    record.number = number;
    record.inWorkingFile = inWorkingFile;
    record.refreshTexts();
    state.entryIndex.push_back(std::move(record));
    state.currentIndex = state.entryIndex.size() - 1;
    return state.entryIndex.back();
}

bool openArchive(ArchiveState& state, std::uint16_t place) {
    state.archiveFile.reset();
    state.archiveIdentity.reset();
    state.events->disposeEntryList();
    if (!fileExists(state.archivePath) || isDirectory(state.archivePath)) return false;
    state.events->showHint(hcLoadingArchive);

    // The index is built as the headers are read; a refused file leaves it empty.
    state.entryIndex.clear();
    ArchiveScan scan;
    try {
        BinaryFile file(state.archivePath, BinaryFile::Mode::Read);
        // A guess from the length, never more records than an archive can hold.
        state.entryIndex.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.size() / 512, kMaxEntries)));
        std::uint16_t number = 0;
        scan = walkArchive(file, [&](const ScannedEntry& entry) {
            EntryRecord& record = addEntryRecord(state, entry.header, ++number, false);
            record.dataOffset = static_cast<std::uint32_t>(entry.dataOffset);
        });
        if (!scan.error) {
            state.archiveIdentity = file.identity();
            state.archiveFile.emplace(std::move(file));
        }
    } catch (const IoError& e) {
        scan.error = ArchiveMessage{ArchiveMessageKind::IoFailure, e.fileName(), 0, e.systemText()};
    }
    if (scan.error) {
        state.entryIndex.clear();
        state.archiveOpen = false;
        state.events->showMessage(*scan.error);
        return false;
    }
    const auto n = static_cast<std::uint16_t>(state.entryIndex.size());
    state.archiveSubject = scan.description.subject();
    state.lastUndeleted = state.lastNumber = n;
    state.firstUndeleted = 1;
    state.currentNumber = 0;
    state.currentIndex = 0;
    state.firstMarked = kNoMarkedEntry;
    state.lastMarked = 0;
    state.display.entryCount = std::to_string(n);

    state.events->createEntryList();
    updateMarkedBounds(state);
    goToEntry(state, static_cast<std::uint16_t>(place + 1));

    state.archiveChanged = false;
    state.archiveOpen = true;
    const bool single = state.currentNumber == state.lastUndeleted && state.currentNumber <= state.firstUndeleted;
    state.events->archiveOpened(!single);
    return true;
}

namespace {

// The record the target names, scanning the index in order; moving on with adjustBound
// also moves the bound it passes.
std::optional<std::size_t> chooseRecord(ArchiveState& state, EntryTarget target, bool adjustBound) {
    const auto& index = state.entryIndex;
    const std::uint16_t current = state.currentNumber;
    auto nextUndeleted = [&]() -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < index.size(); ++i)
            if (index[i].number > current && !hasFlag(index[i], efDeleted)) return i;
        return std::nullopt;
    };
    auto previousUndeleted = [&]() -> std::optional<std::size_t> {
        for (std::size_t i = index.size(); i-- > 0;)
            if (index[i].number < current && !hasFlag(index[i], efDeleted)) return i;
        return std::nullopt;
    };

    if (const auto* number = std::get_if<std::uint16_t>(&target)) {
        for (std::size_t i = 0; i < index.size(); ++i)
            if (index[i].number == *number && !hasFlag(index[i], efDeleted)) return i;
        if (auto i = nextUndeleted()) return i;
        return previousUndeleted();
    }
    switch (std::get<EntrySelector>(target)) {
        case EntrySelector::NextUndeleted: {
            auto i = nextUndeleted();
            if (i && adjustBound) state.firstUndeleted = index[*i].number;
            return i;
        }
        case EntrySelector::PreviousUndeleted: {
            auto i = previousUndeleted();
            if (i && adjustBound) state.lastUndeleted = index[*i].number;
            return i;
        }
        case EntrySelector::NextMarked:
            if (current < state.lastMarked)
                for (std::size_t i = 0; i < index.size(); ++i)
                    if (index[i].number > current && hasFlag(index[i], efMarked)) return i;
            return std::nullopt;
        case EntrySelector::PreviousMarked:
            if (current > state.firstMarked)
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
    if (packed > kEntryBufferSize || unpacked > kEntryBufferSize) return false;
    auto read = [&](std::uint8_t* into, std::uint32_t length) -> std::size_t {
        if (record.inWorkingFile) return state.workingFile.read(record.dataOffset, into, length);
        if (!state.archiveFile) throw IoError(state.archivePath, IoProblem::NotOpen);
        return state.archiveFile->readAt(record.dataOffset, into, length);
    };
    std::uint8_t* text = state.buffers.text.data();
    if (record.inWorkingFile || h.isStored()) {
        const std::size_t got = read(text, packed);
        std::memset(text + got, 0, kEntryBufferSize - got);
    } else {
        const std::size_t got = read(state.buffers.packed.data(), packed);
        state.codec.decode(state.buffers.packed.data(), got, text, static_cast<std::uint16_t>(unpacked));
    }
    return true;
}

}  // namespace

void goToEntry(ArchiveState& state, EntryTarget target, bool adjustBound) {
    if (state.entryIndex.empty()) return;
    auto chosen = chooseRecord(state, target, adjustBound);
    const std::size_t index = chosen ? *chosen : std::min(state.currentIndex, state.entryIndex.size() - 1);
    EntryRecord& record = state.entryIndex[index];
    state.currentIndex = index;
    state.currentNumber = record.number;
    state.events->currentEntryChanged(record);

    const EntryHeader& h = record.header;
    state.display.number = std::to_string(record.number);
    state.display.dateText = record.dateText;
    state.display.author = h.author();
    state.display.subject = h.subject();
    state.display.source = h.source().substr(0, 40);
    state.display.searchKeys = h.searchKeys();

    // The state is complete before any message, so that what stands behind the box is
    // the new entry (an empty text where it could not be loaded).
    bool loaded = false;
    std::optional<ArchiveMessage> failure;
    try {
        loaded = loadText(state, record);
        if (!loaded) failure = ArchiveMessage{ArchiveMessageKind::EntryTooLarge, state.archivePath, record.number};
        // A text read from the archive is checked against its CRC: damaged bytes decode
        // to garbage, which the user must not take for the entry.
        else if (!record.inWorkingFile && Crc16(state.buffers.text.data(), h.unpackedSize()) != h.crc())
            failure = ArchiveMessage{ArchiveMessageKind::EntryDamaged, state.archivePath, record.number};
    } catch (const IoError& e) {
        failure = ArchiveMessage{ArchiveMessageKind::IoFailure, e.fileName(), record.number, e.systemText()};
    }
    if (loaded) {
        state.textLength = visibleTextLength(state.buffers.text.data(), h.unpackedSize());
    } else {
        state.textLength = 0;
        std::fill(state.buffers.text.begin(), state.buffers.text.end(), 0);
    }
    state.display.textLength = std::to_string(state.textLength);
    if (failure) state.events->showMessage(*failure);
    updateNavigationCommands(state);
}

void updateNavigationCommands(ArchiveState& state) {
    const std::uint16_t n = state.currentNumber;
    state.events->navigationChanged(n > state.firstUndeleted, n < state.lastUndeleted,
                                    state.firstMarked != kNoMarkedEntry && n > state.firstMarked, n < state.lastMarked);
}

void updateMarkedBounds(ArchiveState& state) {
    state.firstMarked = kNoMarkedEntry;
    state.lastMarked = 0;
    for (const auto& record : state.entryIndex) {
        if (!hasFlag(record, efMarked)) continue;
        if (state.firstMarked == kNoMarkedEntry) state.firstMarked = record.number;
        state.lastMarked = record.number;
    }
}

void appendToWorkingFile(ArchiveState& state, EntryRecord& record, std::uint16_t length) {
    record.dataOffset = state.workingFile.append(state.buffers.text.data(), length);
    record.inWorkingFile = true;
}

void storeEditedText(ArchiveState& state, EntryRecord& record, std::uint16_t length) {
    appendToWorkingFile(state, record, length);
    record.header.setPackedSize(length);
    record.header.setUnpackedSize(length);
    setFlag(record, efEdited);
    record.header.setSource("bearbeitet");
    state.archiveChanged = true;
    goToEntry(state, state.currentNumber);
}

bool checkDiskSpace(ArchiveState& state) {
    const auto free = freeDiskSpace(".");
    if (free && *free < std::uint64_t{state.minKBDiskFree} * 1024) {
        state.events->showMessage(ArchiveMessage{ArchiveMessageKind::DiskAlmostFull, currentDirectory()});
        return false;
    }
    return true;
}

SaveResult closeArchive(ArchiveState& state) {
    const SaveResult saved = saveArchive(state);
    if (saved) discardArchive(state);
    return saved;
}

void discardArchive(ArchiveState& state) {
    state.archiveFile.reset();
    state.archiveIdentity.reset();
    state.workingFile.remove();
    state.archiveChanged = false;
    state.archiveOpen = false;
}

}  // namespace snibox
