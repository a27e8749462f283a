/*
 * Turns changes to the open archive into journal records. Each function hands a builder to one
 * shared helper, which decides whether to record at all, begins the journal at the first change
 * that counts, and appends what the builder returns. Payloads are read from the archive's fields,
 * so the change must be made before the call. An IoError on the way turns the journal off and is
 * kept as a message instead of reaching the caller.
 */
#include "archive/journal_records.h"
#include "archive_state_access.inl"

#include "archive/crc16.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox {

namespace {

// Low byte first: 0x1234 is stored as 34 12, the order in which the replay reads it back.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::vector<std::uint8_t> allFlags(const ArchiveFields& f) {
    std::vector<std::uint8_t> flags;
    flags.reserve(f.entryIndex.size());
    for (const auto& record : f.entryIndex) flags.push_back(record.header.flags());
    return flags;
}

// The payload is the entry count in two bytes, then one byte of flags for each entry: five bytes
// for three entries.
JournalRecord flagsRecord(const ArchiveFields& f) {
    JournalRecord record{JournalKind::Flags, f.archiveChanged, {}};
    put16(record.payload, static_cast<std::uint16_t>(f.entryIndex.size()));
    const auto flags = allFlags(f);
    record.payload.insert(record.payload.end(), flags.begin(), flags.end());
    return record;
}

// Appends the record made by make, beginning the journal first when the archive has a
// change to save (before that, nothing is recorded).
template <class Make>
void record(ArchiveState& state, Make&& make) {
    ArchiveFields& f = fieldsOf(state);
    Journal& journal = f.journal;
    if (journal.suspended() || journal.failed() || !f.archiveOpen) return;
    // Without an identity the archive record could not say which archive the journal belongs to.
    // Once the journal is open, records follow even when archiveChanged is false again, as each
    // carries that value.
    if (!journal.isOpen() && (!f.archiveChanged || !f.archiveIdentity)) return;
    std::string failing;
    try {
        if (!journal.isOpen()) {
            // The journal's name follows the working file's, which is made now (empty) so
            // that both names belong to this run.
            f.workingFile.create();
            // The paths are made absolute because a later run may start in another directory and
            // compares the archive's path as text.
            JournalArchive archive{absolutePath(f.archivePath), *f.archiveIdentity, absolutePath(f.workingFile.path())};
            journal.begin(journalPathFor(f.workingFile.path()), archive);
            // The flags as they stand (marks set before the first change included).
            journal.append(flagsRecord(f));
            f.journalFlags = allFlags(f);
        }
        journal.append(make(f));
    } catch (const IoError& e) {
        // The check at the top returns from now on, so no later record can follow a gap.
        journal.setFailed();
        f.journalFailure = ioFailureMessage(e);
    }
}

}  // namespace

// Nine bytes come before the header: place (2), text in the working file or not (1), offset (4),
// CRC of the text (2). The place must exist already: at() throws out_of_range, which record does
// not catch.
void journalEntry(ArchiveState& state, std::size_t place) {
    record(state, [&](ArchiveFields& f) {
        const EntryRecord& entry = f.entryIndex.at(place);
        JournalRecord out{JournalKind::Entry, f.archiveChanged, {}};
        put16(out.payload, static_cast<std::uint16_t>(place));
        out.payload.push_back(entry.inWorkingFile ? 1 : 0);
        for (int i = 0; i < 4; ++i) out.payload.push_back(static_cast<std::uint8_t>(entry.dataOffset >> (8 * i)));
        // Stays 0 for a text that is not in the working file; the replay does not look at it then.
        std::uint16_t crc = 0;
        if (entry.inWorkingFile) {
            // The record names the text by place and CRC; the text itself must reach the
            // disk before the record that names it.
            std::vector<std::uint8_t> text(entry.header.packedSize());
            const std::size_t got = f.workingFile.read(entry.dataOffset, text.data(), text.size());
            crc = Crc16(text.data(), got);
            f.workingFile.flush();
        }
        put16(out.payload, crc);
        out.payload.insert(out.payload.end(), entry.header.bytes.begin(), entry.header.bytes.end());
        f.journalFlags = allFlags(f);
        return out;
    });
}

void journalMove(ArchiveState& state, std::size_t from, std::size_t to) {
    record(state, [&](ArchiveFields& f) {
        JournalRecord out{JournalKind::Move, f.archiveChanged, {}};
        put16(out.payload, static_cast<std::uint16_t>(from));
        put16(out.payload, static_cast<std::uint16_t>(to));
        // The replay's rotation carries the flags along with their entries, so the new order needs
        // no flags record of its own.
        f.journalFlags = allFlags(f);
        return out;
    });
}

void journalSubject(ArchiveState& state) {
    record(state, [&](ArchiveFields& f) {
        // No length is stored here, as the record's own length bounds the text; an empty subject
        // is an empty payload.
        const std::string& subject = f.archiveSubject.bytes();
        return JournalRecord{
            JournalKind::Subject, f.archiveChanged, std::vector<std::uint8_t>(subject.begin(), subject.end())};
    });
}

void journalFlags(ArchiveState& state) {
    ArchiveFields& f = fieldsOf(state);
    // A differing archiveChanged alone is worth a record, because the replay takes that value from
    // the last record it applies.
    if (f.journal.isOpen() && f.journalFlags == allFlags(f) && f.journal.lastChanged() == f.archiveChanged) return;
    record(state, [&](ArchiveFields& fields) {
        fields.journalFlags = allFlags(fields);
        return flagsRecord(fields);
    });
}

void journalChanged(ArchiveState& state) {
    record(state, [&](ArchiveFields& f) { return JournalRecord{JournalKind::Changed, f.archiveChanged, {}}; });
}

void endJournal(ArchiveState& state) {
    fieldsOf(state).journal.end();
    fieldsOf(state).journalFlags.clear();
}

void closeJournal(ArchiveState& state) { fieldsOf(state).journal.close(); }

}  // namespace snibox
