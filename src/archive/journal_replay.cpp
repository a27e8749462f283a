/*
 * Finds the journals that earlier runs left for the open archive, and replays one into it or
 * renames it out of the way. A replay takes over the old working file first, because entry records
 * are checked against the texts in it, and then applies the records in order until one does not
 * fit. Only then are the entries renumbered, the entry list rebuilt and the journal adopted, cut
 * after the last record applied, so that index and journal end at the same change.
 */
#include "archive/journal_replay.h"
#include "archive_state_access.inl"

#include <algorithm>

#include "archive/archive_operations.h"
#include "archive/crc16.h"
#include "platform/append_only_file.h"
#include "platform/directory_listing.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/wildcard.h"

namespace snibox {

namespace {

// Reads a little endian number from its highest byte down: 34 12 gives 0x1234. at() throws
// out_of_range past the end, which replayJournal does not catch, so the payload's size is checked
// before each use.
std::uint64_t get(const std::vector<std::uint8_t>& p, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes; i-- > 0;) v = (v << 8) | p.at(at + static_cast<std::size_t>(i));
    return v;
}

// "/a/b" gives "/a", "/b" keeps its slash and gives "/", and a bare name gives ".".
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// "dir/~neu~" of "dir/~neu~.$$$": the journals are "~neu~*.jnl".
std::string stemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The name with tag before its extension, numbered when taken.
std::string asideName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: in "a.b/c" it belongs to the directory, and the tag
    // goes to the end of the name.
    const std::size_t stemEnd =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    for (int number = 1;; ++number) {
        std::string candidate = path.substr(0, stemEnd);
        candidate += kNotRecoveredTag;
        // The first try has no number; when "x-nicht-wiederhergestellt.jnl" is taken, the next is
        // "x-nicht-wiederhergestellt-2.jnl".
        if (number > 1) candidate += '-' + std::to_string(number);
        candidate.append(path, stemEnd);
        if (!fileExists(candidate)) return candidate;
    }
}

// Applies one record; false when it does not fit the index (the journal ends there).
bool apply(ArchiveFields& f, const JournalRecord& record) {
    // Each case checks the record before it touches the index, so a refused record leaves the
    // index as the one before it did.
    const auto& p = record.payload;
    switch (record.kind) {
        case JournalKind::Entry: {
            if (p.size() != 9 + kHeaderRecordSize) return false;
            const auto place = static_cast<std::size_t>(get(p, 0, 2));
            // A place equal to the size appends a new entry; anything beyond would leave a gap in
            // the index.
            if (place > f.entryIndex.size()) return false;
            // Starting from the present entry keeps whatever the record does not carry.
            EntryRecord entry = place < f.entryIndex.size() ? f.entryIndex[place] : EntryRecord{};
            entry.inWorkingFile = p[2] != 0;
            entry.dataOffset = static_cast<std::uint32_t>(get(p, 3, 4));
            const auto crc = static_cast<std::uint16_t>(get(p, 7, 2));
            std::copy(p.begin() + 9, p.end(), entry.header.bytes.begin());
            if (entry.inWorkingFile) {
                // The text the record names must be in the working file as it was then.
                std::vector<std::uint8_t> text(entry.header.packedSize());
                if (!f.workingFile.isOpen()) return false;
                const std::size_t got = f.workingFile.read(entry.dataOffset, text.data(), text.size());
                // The length is compared as well as the CRC, since a short read means that part of
                // the text never reached the file.
                if (got != text.size() || Crc16(text.data(), got) != crc) return false;
            }
            entry.number = static_cast<std::uint16_t>(place + 1);
            entry.refreshTexts();
            if (place == f.entryIndex.size())
                f.entryIndex.push_back(std::move(entry));
            else
                f.entryIndex[place] = std::move(entry);
            return true;
        }
        case JournalKind::Move: {
            if (p.size() != 4) return false;
            const auto from = static_cast<std::size_t>(get(p, 0, 2));
            const auto to = static_cast<std::size_t>(get(p, 2, 2));
            if (from >= f.entryIndex.size() || to >= f.entryIndex.size()) return false;
            auto& index = f.entryIndex;
            // Moving 1 to 3 turns A B C D into A C D B, and moving 3 to 1 gives A D B C; equal
            // places change nothing. The entries keep their old numbers until replayJournal counts
            // them afresh.
            if (from < to)
                std::rotate(index.begin() + static_cast<std::ptrdiff_t>(from),
                            index.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                            index.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            else if (to < from)
                std::rotate(index.begin() + static_cast<std::ptrdiff_t>(to),
                            index.begin() + static_cast<std::ptrdiff_t>(from),
                            index.begin() + static_cast<std::ptrdiff_t>(from) + 1);
            return true;
        }
        case JournalKind::Subject: f.archiveSubject = Cp437Text(std::string(p.begin(), p.end())); return true;
        case JournalKind::Flags: {
            // The size is tested before the count is read, and the count before any flag is set:
            // with three entries only a payload of five bytes that begins with 03 00 is taken.
            if (p.size() < 2 || get(p, 0, 2) != f.entryIndex.size() || p.size() != 2 + f.entryIndex.size())
                return false;
            for (std::size_t i = 0; i < f.entryIndex.size(); ++i) f.entryIndex[i].header.setFlags(p[2 + i]);
            return true;
        }
        // Nothing to apply here: the caller takes the record's changed value.
        case JournalKind::Changed: return p.empty();
        // The archive record comes once, ahead of the changes; another among them ends the replay.
        case JournalKind::Archive: return false;
    }
    return false;
}

}  // namespace

std::optional<FoundJournal> readJournalFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        BinaryFile file(path, BinaryFile::Mode::Read);
        bytes.resize(static_cast<std::size_t>(file.size()));
        // Cut to what was really read, so that a file that shrank after size() is not followed by
        // zeros.
        bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    } catch (const IoError&) {
        return std::nullopt;
    }
    FoundJournal found;
    found.path = path;
    found.read = decodeJournal(bytes);
    if (!found.read.isJournal) return std::nullopt;
    // When the time cannot be had, writtenAt stays 0 and the journal sorts behind the dated ones.
    if (auto item = statPath(path)) found.writtenAt = item->modified;
    return found;
}

std::vector<FoundJournal> journalsForOpenArchive(const ArchiveState& state) {
    const ArchiveFields& f = fieldsOf(state);
    std::vector<FoundJournal> found;
    if (!f.archiveOpen) return found;
    const std::string directory = directoryOf(f.workingFile.basePath());
    const std::string pattern = stemOf(f.workingFile.basePath()) + "*" + kJournalExtension;
    const std::string archive = absolutePath(f.archivePath);
    // This run's own journal matches the pattern too and must not be offered for replay.
    const std::string own = f.journal.isOpen() ? absolutePath(f.journal.path()) : std::string();
    for (const auto& item : listDirectory(directory).items) {
        if (item.kind != EntryKind::File || !matchesWildcard(pattern, item.name)) continue;
        // Journals kept aside still have the stem and the extension, so only the tag keeps them
        // from being offered again.
        if (item.name.find(kNotRecoveredTag) != std::string::npos) continue;
        const std::string path = addBackslash(directory) + item.name;
        if (absolutePath(path) == own || fileLockedByOther(path)) continue;
        auto journal = readJournalFile(path);
        if (!journal || journal->read.archive.archivePath != archive) continue;
        // A journal whose archive has changed is still listed, only marked; an archive without a
        // known identity counts as changed.
        journal->archiveChanged = !f.archiveIdentity || !(*f.archiveIdentity == journal->read.archive.identity);
        found.push_back(std::move(*journal));
    }
    std::sort(found.begin(), found.end(), [](const FoundJournal& a, const FoundJournal& b) {
        return a.writtenAt > b.writtenAt;
    });
    return found;
}

ReplayResult replayJournal(ArchiveState& state, const FoundJournal& journal) {
    ArchiveFields& f = fieldsOf(state);
    ReplayResult result;
    try {
        // This run's own journal and working file, if any, give way: they hold nothing
        // (the archive was just opened).
        f.journal.end();
        // An error up to here returns before any record is applied, so the index is still as it
        // was opened.
        f.workingFile.adopt(journal.read.archive.workingFilePath);
    } catch (const IoError& e) {
        result.failure = e.fileName() + ": " + e.systemText();
        return result;
    }
    // What is taken up stays in the journal; what is left out is cut off, so that the
    // records this run appends follow the last good one.
    std::uint64_t taken = journal.read.archiveEnd;
    // If no record can be applied, this stays false and the journal is cut back to its archive
    // record.
    bool changed = false;
    f.journal.setSuspended(true);
    std::size_t applied = 0;
    try {
        for (const auto& record : journal.read.records) {
            if (!apply(f, record)) break;
            changed = record.changed;
            // applied is still the index of this record here. With ends at 100, 160 and 220 and
            // the third record refused, taken is 160 and two records count.
            taken = journal.read.ends[applied];
            ++applied;
        }
    } catch (const IoError&) {}
    // An IoError while a text is read ends the replay like a record that does not fit: what was
    // applied before it stays.
    f.journal.setSuspended(false);
    // Torn covers both a damaged end of the file and good records that could not be applied.
    result.torn = journal.read.torn || applied < journal.read.records.size();
    // The state's invariants follow the index as the journal left it.
    std::uint16_t number = 0;
    // Moves left the entries with their old numbers, so they are counted again from 1 in index
    // order.
    for (auto& record : f.entryIndex) {
        record.number = ++number;
        record.refreshTexts();
    }
    f.firstUndeleted = 1;
    f.lastUndeleted = f.lastNumber = number;
    f.display.entryCount = Cp437Text(std::to_string(number));
    // The list is made anew only after numbers and texts are right again.
    f.events->disposeEntryList();
    f.events->createEntryList();
    updateMarkedBounds(state);
    result.messages = goToEntry(state, static_cast<std::uint16_t>(1)).messages;
    // Set after the first entry was loaded, so that the last applied record has the final word on
    // whether there is something to save.
    f.archiveChanged = changed;
    f.journalFlags.clear();
    try {
        f.journal.adopt(journal.path, taken);
        // The flags as replayed become the ones journalFlags compares with, so it can tell whether
        // a later call brings anything new.
        for (const auto& record : f.entryIndex) f.journalFlags.push_back(record.header.flags());
    } catch (const IoError& e) {
        // The replayed changes stay in the archive and the result still says replayed; only the
        // recording of further changes is off.
        f.journal.setFailed();
        f.journalFailure = ioFailureMessage(e);
    }
    // True from two entries on; with one the bounds are 1 and 1, with none 1 and 0.
    f.events->archiveOpened(f.lastUndeleted > f.firstUndeleted);
    result.replayed = true;
    result.records = applied;
    return result;
}

std::string keepJournalAside(const FoundJournal& journal) {
    try {
        const std::string working = journal.read.archive.workingFilePath;
        // A working file that is gone is no obstacle: the journal is renamed all the same.
        if (fileExists(working) && !fileLockedByOther(journal.path)) renameFile(working, asideName(working));
        std::string aside = asideName(journal.path);
        renameFile(journal.path, aside);
        return aside;
    } catch (const IoError&) {
        return {};
    }
}

}  // namespace snibox
