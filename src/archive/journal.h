#pragma once
// The journal of unsaved changes: a small file beside the working file that records every
// change saving would write, each flushed to the disk before the change counts as done,
// so that a run killed before saving can be taken up again by the next one.
//
// The file: "SNIBOXJ1", then records of the form
//   kind (1) | changed (1) | payload length (4, little endian) | payload | CRC-16 (2)
// with the CRC over everything before it. The first record names the archive (path,
// device, inode, size, modification time) and the working file. A record cut short by
// a crash fails its length or its CRC and ends the journal there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/binary_file.h"

namespace snibox {

class AppendOnlyFile;

inline constexpr char kJournalMagic[] = "SNIBOXJ1";
inline constexpr std::size_t kJournalMagicLength = 8;
inline constexpr std::size_t kJournalFraming = 1 + 1 + 4 + 2;

enum class JournalKind : std::uint8_t {
    Archive = 'A',  // the archive and the working file the journal belongs to
    Entry = 'E',    // one record as it is now: place, header, where its text is
    Move = 'M',     // moveEntry(from, to)
    Subject = 'S',  // the archive's subject
    Flags = 'F',    // the flags of every entry in index order
    Changed = 'C',  // a change saving writes, recorded elsewhere in the state
};

struct JournalArchive {
    std::string archivePath;      // absolute
    FileIdentity identity;        // the archive as opened
    std::string workingFilePath;  // absolute
};

struct JournalRecord {
    JournalKind kind = JournalKind::Changed;
    bool changed = false;  // the archive counted as changed after it
    std::vector<std::uint8_t> payload;
};

// One record in its stored form.
std::vector<std::uint8_t> encodeJournalRecord(const JournalRecord& record);
std::vector<std::uint8_t> encodeJournalArchive(const JournalArchive& archive);
std::optional<JournalArchive> decodeJournalArchive(const std::vector<std::uint8_t>& payload);

// The records of a journal's bytes, up to the first that is incomplete or damaged.
struct JournalRead {
    bool isJournal = false;  // the magic and a readable archive record
    JournalArchive archive;
    std::vector<JournalRecord> records;  // after the archive record
    std::vector<std::uint64_t> ends;     // where each record of records ends in the file
    std::uint64_t archiveEnd = 0;        // where the archive record ends: the changes start
    std::uint64_t validLength = 0;       // the bytes up to the last good record
    bool torn = false;                   // bytes after validLength were left out
};
JournalRead decodeJournal(const std::vector<std::uint8_t>& bytes);

// The writer: one per open archive, owned by its state.
class Journal {
public:
    Journal();
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const;
    // A write failed: the journal is off until the archive is closed.
    bool failed() const { return failed_; }
    void setFailed() { failed_ = true; }
    // While a journal is replayed its changes are not recorded again.
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }
    // The "changed" of the last record appended.
    bool lastChanged() const { return lastChanged_; }

    // Makes the journal (failing when the name exists) with its archive record.
    void begin(const std::string& path, const JournalArchive& archive);
    // Takes over a journal of a killed run, cut to the length that was read cleanly.
    void adopt(const std::string& path, std::uint64_t validLength);
    // Appends one record and flushes it.
    void append(const JournalRecord& record);
    // The changes were saved or given up: the journal is deleted.
    void end();
    // The run ends without saving: the journal stays for the next.
    void close();

private:
    std::unique_ptr<AppendOnlyFile> file_;
    bool failed_ = false;
    bool suspended_ = false;
    bool lastChanged_ = false;
};

}  // namespace snibox
