/*
 * Appends records of the open archive to another archive by building a new file: the target's
 * bytes up to its description, then the chosen entries, then the same description. The places are
 * chosen first, as a list of index positions, and the copying works from that list alone. The
 * target is examined before the output is created, so a refusal writes nothing.
 */
#include "archive/entry_copy.h"

#include <algorithm>
#include <cstring>

#include "archive/archive_reader.h"
#include "archive/text_buffer_keeper.h"
#include "platform/safe_replace.h"
#include "platform/text_case.h"

namespace snibox {

namespace {

// The shortest archive: one header without a source field, no text, the description.
constexpr std::uint64_t kShortestArchive = kHeaderSizeBase + 2 + kDescriptionSize;

// "swag/tools.swg" gives "tools.swg"; a path without a slash is returned whole. The result is a
// view into the argument, which must outlive it.
std::string_view fileNamePart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Where the target's description starts; nullopt when it has none at its end.
std::optional<std::uint64_t> descriptionOffset(const BinaryFile& target, ArchiveDescription& description) {
    if (target.size() < kShortestArchive) return std::nullopt;
    const auto offset = locateDescriptionFromEnd(target, description);
    // Besides the banner, the offset must leave room for at least one smallest header before the
    // description.
    if (!offset || !description.hasSwagBanner() || *offset < kShortestArchive - kDescriptionSize) return std::nullopt;
    return offset;
}

// Copies in pieces of one entry buffer, so memory use does not grow with the archive; the last
// piece is cut to what is left.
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

bool sameArchiveName(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(fileNamePart(a), fileNamePart(b));
}

std::vector<std::size_t> entriesToCopy(const ArchiveState& state, bool onlyCurrent) {
    std::vector<std::size_t> places;
    if (onlyCurrent) {
        if (state.currentIndex < state.entryIndex.size()) places.push_back(state.currentIndex);
        return places;
    }
    for (std::size_t i = 0; i < state.entryIndex.size(); ++i)
        if (hasFlag(state.entryIndex[i], efMarked)) places.push_back(i);
    return places;
}

CopyResult copyRecordsTo(ArchiveState& state, const std::string& targetPath, const std::vector<std::size_t>& places) {
    // Only the file names are compared, so an archive of the same name in another directory is
    // refused too.
    if (sameArchiveName(targetPath, state.archivePath)) return {CopyOutcome::SameArchive, 0};
    BinaryFile target(targetPath, BinaryFile::Mode::Read);
    ArchiveDescription description;
    const auto cut = descriptionOffset(target, description);
    if (!cut) return {CopyOutcome::NotAnArchive, 0};

    // Places beyond the index are ignored here just as in the loop below.
    const bool anyInWorkingFile = std::any_of(places.begin(), places.end(), [&](std::size_t p) {
        return p < state.entryIndex.size() && state.entryIndex[p].inWorkingFile;
    });
    TextBufferKeeper keeper(state, anyInWorkingFile);
    SafeReplace out(targetPath);
    copyPrefix(target, *cut, out.file());
    // An empty list is no error: the target is rewritten with its old content and the result is
    // Copied with 0.
    std::size_t copied = 0;
    for (const std::size_t place : places) {
        if (place >= state.entryIndex.size()) continue;
        // Writing packs a working-file text and sets method, sizes and CRC in the header
        // it writes; the index keeps its record as it is.
        EntryRecord record = state.entryIndex[place];
        writeEntry(state, record, out.file());
        ++copied;
    }
    out.file().write(description.bytes.data(), description.bytes.size());
    out.commit();
    // The check follows the commit, so it sees the disk with the finished target in place.
    checkDiskSpace(state);
    return {CopyOutcome::Copied, copied};
}

CopyResult copyEntriesTo(ArchiveState& state, const std::string& targetPath, bool onlyCurrent) {
    return copyRecordsTo(state, targetPath, entriesToCopy(state, onlyCurrent));
}

}  // namespace snibox
