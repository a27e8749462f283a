#include "search/open_archive_search.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "archive/lzhuf.h"
#include "archive/open_archive.h"
#include "platform/io_error.h"
#include "search/archive_scan.h"
#include "search/parallel_pieces.h"
#include "search/text_match.h"

namespace snibox {

namespace {

constexpr std::size_t kEntriesPerPiece = 8;
constexpr unsigned kMostWorkers = 16;

// Reads a record's text as the text test sees it: stored data and texts in the working
// file as they are, packed data expanded to the unpacked size. An entry too large for
// the entry buffers has no text to test.
class RecordTextReader {
public:
    explicit RecordTextReader(const ArchiveState& state)
        : state_(state), codec_(std::make_unique<LzhufCodec>()), packed_(kEntryBufferSize), text_(kEntryBufferSize) {}

    bool textMatches(const EntryRecord& record, const TextPattern& pattern) {
        const EntryHeader& h = record.header;
        const std::uint32_t packed = h.packedSize();
        const std::uint32_t unpacked = h.unpackedSize();
        if (packed > kEntryBufferSize || unpacked > kEntryBufferSize) return false;
        if (record.inWorkingFile || h.isStored()) {
            const std::size_t got = read(record, text_.data(), std::min(packed, unpacked));
            return pattern.foundIn(text_.data(), got);
        }
        const std::size_t got = read(record, packed_.data(), packed);
        codec_->decode(packed_.data(), got, text_.data(), static_cast<std::uint16_t>(unpacked));
        return pattern.foundIn(text_.data(), unpacked);
    }

private:
    std::size_t read(const EntryRecord& record, std::uint8_t* into, std::uint32_t length) {
        if (record.inWorkingFile) return state_.workingFile.read(record.dataOffset, into, length);
        if (!state_.archiveFile) throw IoError(state_.archivePath, "Archiv ist nicht geöffnet");
        return state_.archiveFile->readAt(record.dataOffset, into, length);
    }

    const ArchiveState& state_;
    std::unique_ptr<LzhufCodec> codec_;
    std::vector<std::uint8_t> packed_;
    std::vector<std::uint8_t> text_;
};

void keyPass(EntryIndex& index, const SearchRequest& request, std::uint32_t& hitCount) {
    const bool narrowing = request.condition == SearchCondition::Narrowing;
    for (EntryRecord& record : index) {
        if (narrowing && !hasFlag(record, efMarked)) continue;
        if (request.condition == SearchCondition::New) clearFlag(record, efMarked);
        if (matchKeys(record.header, request.searchText.bytes())) {
            setFlag(record, efMarked);
            record.searchHit = 1;
            ++hitCount;
        } else {
            record.searchHit = 0;
        }
    }
}

// The text pass: which entries it tests depends only on the key pass, so the texts are
// tested in parallel (reading by position, each worker with its own codec and buffers)
// and the results then applied in list order.
void textPass(const ArchiveState& state, EntryIndex& index, const SearchRequest& request, std::uint32_t& hitCount) {
    const bool narrowing = request.condition == SearchCondition::Narrowing;
    std::vector<std::size_t> tested;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const EntryRecord& record = index[i];
        // Unmarked entries are tested unless narrowing; marked ones only when narrowing
        // and their keys did not match already.
        const bool marked = hasFlag(record, efMarked);
        if (marked ? (narrowing && record.searchHit == 0) : !narrowing) tested.push_back(i);
    }
    const TextPattern pattern(request.searchText.bytes());
    const unsigned workers = std::min<unsigned>(coreCount(), kMostWorkers);
    // Fewer readers when memory is short; without even one the search fails (bad_alloc).
    std::vector<std::unique_ptr<RecordTextReader>> readers;
    for (unsigned w = 0; w < workers; ++w) {
        try {
            readers.push_back(std::make_unique<RecordTextReader>(state));
        } catch (const std::bad_alloc&) {
            if (readers.empty()) throw;
            break;
        }
    }
    std::vector<std::uint8_t> found(tested.size());
    forEachPiece(tested.size(),
                 kEntriesPerPiece,
                 static_cast<unsigned>(readers.size()),
                 [&](unsigned worker, std::size_t first, std::size_t end) {
                     for (std::size_t t = first; t < end; ++t)
                         found[t] = readers[worker]->textMatches(index[tested[t]], pattern) ? 1 : 0;
                 });
    for (std::size_t t = 0; t < tested.size(); ++t) {
        if (!found[t]) continue;
        EntryRecord& record = index[tested[t]];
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
    // The bounds of the marked entries follow, also after a failure.
    state.changeMarks([&](EntryIndex& index) {
        keyPass(index, request, result.hitCount);
        if (!request.keysOnly) textPass(state, index, request, result.hitCount);
        if (narrowing) narrowingPass(index);
    });
    if (result.hitCount > 0)
        result.outcome = OpenSearchOutcome::Found;
    else
        result.outcome = narrowing ? OpenSearchOutcome::NoMarkedMatched : OpenSearchOutcome::NoneFound;
    return result;
}

}  // namespace snibox
