/*
 * Appends records of the open archive to another archive by rebuilding the target: its bytes up to
 * the description are copied, the chosen entries are written behind them, and the description kept
 * from the scan closes the file. copyEntriesTo turns the selection into index places;
 * copyRecordsTo turns down the open archive's own name before opening anything, and turns an
 * IoError from the steps below it into a Failed result. The checks that refuse a target come
 * before the SafeReplace exists, and its commit follows the last write.
 */
#include "archive/entry_copy.h"
#include "archive_state_access.inl"
#include "entry_writing.inl"

#include <algorithm>
#include <cstring>

#include "archive/archive_reader.h"
#include "archive/text_buffer_keeper.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "platform/text_case.h"

namespace snibox {

namespace {

std::string_view fileNamePart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

CopyResult refused(const ArchiveMessage& why) { return {CopyOutcome::Refused, 0, why, {}, {why}}; }

// Works in pieces so that memory use does not grow with the target: with a 64000-byte buffer, a
// prefix of 150000 bytes goes as 64000, 64000 and 22000. A length of 0 writes nothing.
void copyPrefix(const BinaryFile& from, std::uint64_t length, BinaryFile& to) {
    std::vector<std::uint8_t> piece(kEntryBufferSize);
    for (std::uint64_t offset = 0; offset < length;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), length - offset));
        from.readExactlyAt(offset, piece.data(), n);
        to.write(piece.data(), n);
        offset += n;
    }
}

}  // namespace

// Directories are cut off first, so "/a/TEXT.SWG" and "/b/text.swg" count as the same archive.
bool sameArchiveName(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(fileNamePart(a), fileNamePart(b));
}

std::vector<std::size_t> entriesToCopy(const ArchiveState& state, bool onlyCurrent) {
    std::vector<std::size_t> places;
    if (onlyCurrent) {
        // A current index outside the entry index, as with an empty archive, yields no places.
        if (fieldsOf(state).currentIndex < fieldsOf(state).entryIndex.size())
            places.push_back(fieldsOf(state).currentIndex);
        return places;
    }
    for (std::size_t i = 0; i < fieldsOf(state).entryIndex.size(); ++i)
        if (hasFlag(fieldsOf(state).entryIndex[i], efMarked)) places.push_back(i);
    return places;
}

namespace {

CopyResult copyOrThrow(ArchiveState& state, const std::string& targetPath, const std::vector<std::size_t>& places) {
    BinaryFile target(targetPath, BinaryFile::Mode::Read);
    // The entries go where the walk over the target's entries ends, which must be its
    // last 130 bytes: a guess from the end could take the tail of a text for it.
    const ArchiveScan end = findArchiveEnd(target);
    if (end.error) {
        if (end.error->kind == ArchiveMessageKind::DescriptionNotAtEnd) return refused(*end.error);
        return {CopyOutcome::NotAnArchive, 0, std::nullopt, {}, {}};
    }
    // Places beyond the index are left out of this count just as the writing loop skips them, so
    // the limit is tested against what will really be written. A place given twice counts twice
    // and is written twice. With 65530 entries in the target, 5 more are accepted and 6 are
    // refused.
    const auto adding = static_cast<std::size_t>(std::count_if(
        places.begin(), places.end(), [&](std::size_t p) { return p < fieldsOf(state).entryIndex.size(); }));
    if (end.entryCount + adding > kMaxEntries)
        return refused(
            ArchiveMessage{ArchiveMessageKind::ArchiveFull, targetPath, static_cast<std::uint32_t>(end.entryCount)});

    const bool anyInWorkingFile = std::any_of(places.begin(), places.end(), [&](std::size_t p) {
        return p < fieldsOf(state).entryIndex.size() && fieldsOf(state).entryIndex[p].inWorkingFile;
    });
    TextBufferKeeper keeper(state, anyInWorkingFile);
    SafeReplace out(targetPath);
    copyPrefix(target, end.descriptionOffset, out.file());
    std::size_t copied = 0;
    for (const std::size_t place : places) {
        if (place >= fieldsOf(state).entryIndex.size()) continue;
        // Writing packs a working-file text and sets method, sizes and CRC in the header
        // it writes; the index keeps its record as it is.
        EntryRecord record = fieldsOf(state).entryIndex[place];
        writeEntry(state, record, out.file());
        ++copied;
    }
    out.file().write(end.description.bytes.data(), end.description.bytes.size());
    out.commit();
    // The disk space is checked after the commit, so the result reflects the new target already in
    // place.
    return {CopyOutcome::Copied, copied, std::nullopt, out.warnings(), checkDiskSpace(state).messages};
}

}  // namespace

CopyResult copyRecordsTo(ArchiveState& state, const std::string& targetPath, const std::vector<std::size_t>& places) {
    if (sameArchiveName(targetPath, fieldsOf(state).archivePath))
        return {CopyOutcome::SameArchive, 0, std::nullopt, {}, {}};
    try {
        return copyOrThrow(state, targetPath, places);
    } catch (const IoError& e) {
        return {CopyOutcome::Failed, 0, std::nullopt, {}, {ioFailureMessage(e)}};
    }
}

CopyResult copyEntriesTo(ArchiveState& state, const std::string& targetPath, bool onlyCurrent) {
    return copyRecordsTo(state, targetPath, entriesToCopy(state, onlyCurrent));
}

}  // namespace snibox
