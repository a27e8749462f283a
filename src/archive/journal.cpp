/*
 * Encodes, decodes and appends to a journal: a magic prefix followed by framed records, the first
 * of which identifies the archive. A frame holds kind, changed flag, 32-bit payload length,
 * payload and a CRC, so decodeJournal can stop at the first incomplete or damaged record and
 * report how far the bytes are good. Journal holds the file open from begin or adopt until end or
 * close; adopt takes that good length and cuts off the rest before anything is appended.
 */
#include "archive/journal.h"

#include <algorithm>
#include <cstring>

#include "archive/crc16.h"
#include "platform/append_only_file.h"
#include "platform/file_helpers.h"

namespace snibox {

namespace {

// Numbers are stored low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Starts at the highest byte and shifts down to the first, undoing the put functions: 34 12 gives
// 0x1234. The caller must have checked that the bytes are there.
std::uint64_t get(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes; i-- > 0;) v = (v << 8) | p[i];
    return v;
}
void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    put16(out, static_cast<std::uint16_t>(text.size()));
    out.insert(out.end(),
               text.begin(),
               text.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(text.size(), 0xFFFF)));
}

// path() returns a reference, so it needs an object that outlives the call when no file is open.
const std::string kNoPath;

}  // namespace

std::vector<std::uint8_t> encodeJournalRecord(const JournalRecord& record) {
    std::vector<std::uint8_t> out;
    out.reserve(kJournalFraming + record.payload.size());
    out.push_back(static_cast<std::uint8_t>(record.kind));
    out.push_back(record.changed ? 1 : 0);
    put32(out, static_cast<std::uint32_t>(record.payload.size()));
    out.insert(out.end(), record.payload.begin(), record.payload.end());
    // The CRC covers kind, flag and length as well as the payload, so damage to the framing is
    // noticed too. A 10-byte payload makes an 18-byte record: 6 in front, 2 behind.
    put16(out, Crc16(out.data(), out.size()));
    return out;
}

std::vector<std::uint8_t> encodeJournalArchive(const JournalArchive& archive) {
    std::vector<std::uint8_t> out;
    put64(out, archive.identity.device);
    put64(out, archive.identity.inode);
    put64(out, archive.identity.size);
    put64(out, static_cast<std::uint64_t>(archive.identity.modifiedNs));
    putText(out, archive.archivePath);
    putText(out, archive.workingFilePath);
    return out;
}

std::optional<JournalArchive> decodeJournalArchive(const std::vector<std::uint8_t>& payload) {
    // Four 8-byte numbers and the first text's length must be present before they are read. The
    // loop checks the second length itself, so two empty texts need 36 bytes.
    if (payload.size() < 32 + 2) return std::nullopt;
    JournalArchive archive;
    const std::uint8_t* p = payload.data();
    archive.identity.device = get(p, 8);
    archive.identity.inode = get(p + 8, 8);
    archive.identity.size = get(p + 16, 8);
    archive.identity.modifiedNs = static_cast<std::int64_t>(get(p + 24, 8));
    std::size_t at = 32;
    for (std::string* text : {&archive.archivePath, &archive.workingFilePath}) {
        if (at + 2 > payload.size()) return std::nullopt;
        const auto length = static_cast<std::size_t>(get(p + at, 2));
        at += 2;
        if (at + length > payload.size()) return std::nullopt;
        text->assign(reinterpret_cast<const char*>(p + at), length);
        at += length;
    }
    return archive;
}

JournalRead decodeJournal(const std::vector<std::uint8_t>& bytes) {
    JournalRead read;
    if (bytes.size() < kJournalMagicLength || std::memcmp(bytes.data(), kJournalMagic, kJournalMagicLength) != 0)
        return read;
    std::size_t at = kJournalMagicLength;
    bool first = true;
    while (at < bytes.size()) {
        if (bytes.size() - at < kJournalFraming) break;
        const std::uint64_t length = get(&bytes[at + 2], 4);
        // The length comes from the file and may be anything. Subtracting from the bytes left,
        // which the check above keeps from going below zero, avoids a sum that could wrap around.
        if (length > bytes.size() - at - kJournalFraming) break;
        const std::size_t crcAt = at + 6 + static_cast<std::size_t>(length);
        if (Crc16(&bytes[at], crcAt - at) != get(&bytes[crcAt], 2)) break;
        JournalRecord record;
        record.kind = static_cast<JournalKind>(bytes[at]);
        record.changed = bytes[at + 1] != 0;
        record.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 6),
                              bytes.begin() + static_cast<std::ptrdiff_t>(crcAt));
        at = crcAt + 2;
        // The first record must be a readable Archive record; otherwise the result returns with
        // isJournal still unset and no records.
        if (first) {
            auto archive = record.kind == JournalKind::Archive ? decodeJournalArchive(record.payload) : std::nullopt;
            if (!archive) return read;
            read.archive = std::move(*archive);
            read.isJournal = true;
            read.archiveEnd = at;
            first = false;
        } else {
            read.records.push_back(std::move(record));
            read.ends.push_back(at);
        }
        // Moves only past accepted records, so after a break it still marks the end of the last
        // good one. If that is 90 in a file of 100 bytes, the journal is torn and 90 is the length
        // to keep.
        read.validLength = at;
    }
    read.torn = read.isJournal && read.validLength < bytes.size();
    return read;
}

Journal::Journal() = default;
Journal::~Journal() = default;

const std::string& Journal::path() const { return file_ ? file_->path() : kNoPath; }

void Journal::begin(const std::string& path, const JournalArchive& archive) {
    file_.reset();
    // Creation stands outside the try below: if it throws, no file is deleted at that path.
    auto file = std::make_unique<AppendOnlyFile>(path, AppendOnlyFile::Mode::CreateExclusive);
    std::vector<std::uint8_t> start(kJournalMagic, kJournalMagic + kJournalMagicLength);
    const auto first = encodeJournalRecord(JournalRecord{JournalKind::Archive, false, encodeJournalArchive(archive)});
    start.insert(start.end(), first.begin(), first.end());
    try {
        file->append(start.data(), start.size());
    } catch (...) {
        // A journal whose start could not be written is closed and removed, so no partial file
        // stays behind; file_ is set only after success.
        file.reset();
        deleteIfExists(path);
        throw;
    }
    file_ = std::move(file);
}

void Journal::adopt(const std::string& path, std::uint64_t validLength) {
    file_.reset();
    auto file = std::make_unique<AppendOnlyFile>(path, AppendOnlyFile::Mode::OpenExisting);
    // New records must follow the last good one directly, since decoding stops at damaged bytes
    // and would never reach records behind them.
    if (file->size() != validLength) file->truncate(validLength);
    file_ = std::move(file);
    failed_ = false;
}

void Journal::append(const JournalRecord& record) {
    // Without an open file, appending does nothing. If the write throws, lastChanged_ keeps its
    // earlier value.
    if (!file_) return;
    const auto bytes = encodeJournalRecord(record);
    file_->append(bytes.data(), bytes.size());
    lastChanged_ = record.changed;
}

void Journal::end() {
    if (file_) {
        // The path is copied because the file object that owns it is destroyed before the
        // deletion.
        const std::string path = file_->path();
        file_.reset();
        deleteIfExists(path);
    }
    failed_ = false;
}

// Unlike end, this leaves the journal on the disk, where adopt can take it up again.
void Journal::close() { file_.reset(); }

}  // namespace snibox
