#include "search/open_archive_search.h"

#include <cstring>
#include <vector>

#include "archive/open_archive.h"
#include "platform/io_error.h"
#include "search/text_match.h"

namespace snibox {

namespace {

// Reads a record's text as the text test sees it: stored data and texts in the working
// file as they are, packed data expanded to the unpacked size. An entry too large for
// the entry buffers has no text to test.
class RecordTextReader {
public:
    explicit RecordTextReader(ArchiveState& state) : state_(state), text_(kEntryBufferSize) {}

    bool textMatches(const EntryRecord& record, const TextPattern& pattern) {
        const EntryHeader& h = record.header;
        const std::uint32_t packed = h.packedSize();
        const std::uint32_t unpacked = h.unpackedSize();
        if (packed > kEntryBufferSize || unpacked > kEntryBufferSize) return false;
        if (record.inWorkingFile || h.isStored()) {
            const std::size_t got = read(record, text_.data(), std::min(packed, unpacked));
            return pattern.foundIn(text_.data(), got);
        }
        std::uint8_t* packedBuffer = state_.buffers.packed.data();
        const std::size_t got = read(record, packedBuffer, packed);
        state_.codec.decode(packedBuffer, got, text_.data(), static_cast<std::uint16_t>(unpacked));
        return pattern.foundIn(text_.data(), unpacked);
    }

private:
    std::size_t read(const EntryRecord& record, std::uint8_t* into, std::uint32_t length) {
        if (record.inWorkingFile) return state_.workingFile.read(record.dataOffset, into, length);
        if (!state_.archiveFile) throw IoError(state_.archivePath, "Archiv ist nicht geöffnet");
        return state_.archiveFile->readAt(record.dataOffset, into, length);
    }

    ArchiveState& state_;
    std::vector<std::uint8_t> text_;
};

void keyPass(EntryIndex& index, const SearchRequest& request, std::uint32_t& hitCount) {
    const bool narrowing = request.condition == SearchCondition::Narrowing;
    for (EntryRecord& record : index) {
        if (narrowing && !hasFlag(record, efMarked)) continue;
        if (request.condition == SearchCondition::New) clearFlag(record, efMarked);
        if (matchKeys(record.header, request.searchText)) {
            setFlag(record, efMarked);
            record.searchHit = 1;
            ++hitCount;
        } else {
            record.searchHit = 0;
        }
    }
}

void textPass(ArchiveState& state, const SearchRequest& request, std::uint32_t& hitCount) {
    const bool narrowing = request.condition == SearchCondition::Narrowing;
    const TextPattern pattern(request.searchText);
    RecordTextReader reader(state);
    for (EntryRecord& record : state.entryIndex) {
        const bool marked = hasFlag(record, efMarked);
        // Unmarked entries are tested unless narrowing; marked ones only when narrowing
        // and their keys did not match already.
        const bool test = marked ? (narrowing && record.searchHit == 0) : !narrowing;
        if (!test || !reader.textMatches(record, pattern)) continue;
        setFlag(record, efMarked);
        record.searchHit = 1;
        ++hitCount;
    }
}

void narrowingPass(EntryIndex& index) {
    for (EntryRecord& record : index)
        if (record.searchHit == 0) clearFlag(record, efMarked);
}

}  // namespace

OpenSearchResult searchOpenArchive(ArchiveState& state, const SearchRequest& request) {
    OpenSearchResult result;
    const bool narrowing = request.condition == SearchCondition::Narrowing;
    try {
        keyPass(state.entryIndex, request, result.hitCount);
        if (!request.keysOnly) textPass(state, request, result.hitCount);
        if (narrowing) narrowingPass(state.entryIndex);
    } catch (...) {
        updateMarkedBounds(state);
        throw;
    }
    updateMarkedBounds(state);
    if (result.hitCount > 0)
        result.outcome = OpenSearchOutcome::Found;
    else
        result.outcome = narrowing ? OpenSearchOutcome::NoMarkedMatched : OpenSearchOutcome::NoneFound;
    return result;
}

}  // namespace snibox
