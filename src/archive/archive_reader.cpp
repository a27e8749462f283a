/*
 * Finds the entries of an archive by following its chain of headers, and reads single entry texts.
 * The walk is one template over a reader that offers size() and a zero-filling read():
 * WindowReader keeps only a moving window for scans, ImageReader keeps the bytes for callers that
 * want the archive in memory. Each header gives the place of the next, until a first byte no
 * greater than kLastNonHeaderSize ends the chain at the description. Refusals and caught IoErrors
 * come back in the result's error, which callers must check before relying on the rest.
 */
#include "archive/archive_reader.h"

#include <algorithm>
#include <cstring>

namespace snibox {

namespace {

// Serves small reads from a window of the file, so that walking the headers costs about
// one pass over the file and few system calls.
class WindowReader {
public:
    // The size is taken once, so the whole walk judges its positions against the same file length.
    explicit WindowReader(const BinaryFile& file) : file_(file), size_(file.size()) {}
    std::uint64_t size() const { return size_; }

    // Copies up to length bytes at offset into out (zero-filling what the file lacks);
    // returns how many came from the file.
    std::size_t read(std::uint64_t offset, std::uint8_t* out, std::size_t length) {
        if (offset >= size_) {
            std::memset(out, 0, length);
            return 0;
        }
        // With 1000 bytes in the file, a read of 268 at 900 has 100 available; the other 168 are
        // zeroed below.
        const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
        // Any request not wholly inside the window, before or after it, reloads the window from
        // its own offset. The empty initial window makes the first read load it too.
        if (offset < windowStart_ || offset + available > windowStart_ + windowLength_) {
            windowStart_ = offset;
            window_.resize(kWindow);
            windowLength_ = file_.readAt(offset, window_.data(), kWindow);
        }
        // readAt may have delivered less than a full window, so the count is limited again by what
        // the window really holds.
        const std::size_t got =
            static_cast<std::size_t>(std::min<std::uint64_t>(available, windowStart_ + windowLength_ - offset));
        std::memcpy(out, window_.data() + (offset - windowStart_), got);
        if (got < length) std::memset(out + got, 0, length - got);
        return got;
    }

private:
    static constexpr std::size_t kWindow = std::size_t{256} * 1024;
    const BinaryFile& file_;
    std::uint64_t size_;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
};

// Serves the walk from an image of the file that grows in pieces as the walk needs
// bytes: what it holds ends at most one piece past the furthest byte asked for.
class ImageReader {
public:
    // The image must start empty: its size is taken as the number of file bytes already held from
    // offset 0.
    ImageReader(const BinaryFile& file, std::vector<std::uint8_t>& image)
        : file_(file), size_(file.size()), image_(image) {}
    std::uint64_t size() const { return size_; }

    std::size_t read(std::uint64_t offset, std::uint8_t* out, std::size_t length) {
        const std::uint64_t end = std::min<std::uint64_t>(offset + length, size_);
        if (end > image_.size()) grow(end);
        const std::size_t got = offset < end ? static_cast<std::size_t>(end - offset) : 0;
        if (got > 0) std::memcpy(out, image_.data() + offset, got);
        if (got < length) std::memset(out + got, 0, length - got);
        return got;
    }

private:
    void grow(std::uint64_t end) {
        const std::size_t held = image_.size();
        // Grows by a whole piece, or further if the request lies beyond it, but not past the
        // file's end. With 1 MiB held of a 2.5 MiB file, the next two growths reach 2 MiB and 2.5
        // MiB. Data the walk skips is read as well, since the image has no gaps.
        const std::uint64_t ahead = std::max<std::uint64_t>(end, held + kPiece);
        const auto wanted = static_cast<std::size_t>(std::min(size_, ahead));
        image_.resize(wanted);
        file_.readExactlyAt(held, image_.data() + held, wanted - held);
    }

    static constexpr std::size_t kPiece = std::size_t{1024} * 1024;
    const BinaryFile& file_;
    std::uint64_t size_;
    std::vector<std::uint8_t>& image_;
};

// Fills everything in the scan but entries, which scanArchive collects through visit. The size
// limits come first, so a file of impossible length is refused before any read.
template <typename Reader>
ArchiveScan walkWith(Reader& reader, const std::string& path, const std::function<void(const ScannedEntry&)>& visit) {
    ArchiveScan scan;
    const std::uint64_t fileSize = reader.size();
    std::uint8_t block[kHeaderRecordSize];

    if (fileSize > kLargestArchive) {
        scan.error = ArchiveMessage{ArchiveMessageKind::TooLarge, path};
        return scan;
    }
    if (fileSize < kHeaderRecordSize) {
        scan.error = ArchiveMessage{ArchiveMessageKind::TooShort, path};
        return scan;
    }
    reader.read(0, block, kHeaderRecordSize);
    // Only the first record can mean an old format; further on, a smaller first byte just ends the
    // loop. A first byte equal to kLastNonHeaderSize skips the loop and ends as NoEntries.
    if (block[0] < kLastNonHeaderSize) {
        scan.error = ArchiveMessage{ArchiveMessageKind::OldFormat, path};
        return scan;
    }

    std::uint64_t position = 0;
    std::size_t got = kHeaderRecordSize;
    while (block[0] > kLastNonHeaderSize) {
        // A header in the last 268 bytes leaves no room for its data and the description.
        if (got < std::size_t{block[0]} + 2 || position + block[0] + 2 + kDescriptionSize > fileSize) {
            scan.error = ArchiveMessage{ArchiveMessageKind::Truncated, path};
            return scan;
        }
        // Tested before counting, so exactly kMaxEntries entries pass and one more header is
        // refused.
        if (scan.entryCount == kMaxEntries) {
            scan.error = ArchiveMessage{ArchiveMessageKind::TooManyEntries, path};
            return scan;
        }
        ScannedEntry entry;
        entry.header = EntryHeader::fromStored(block, got);
        entry.headerOffset = position;
        entry.dataOffset = position + block[0] + 2;
        // A header takes block[0] + 2 bytes and its packed data follows. The sum is kept in 64
        // bits, so a huge packed size cannot wrap it round to an earlier place.
        position = entry.dataOffset + entry.header.packedSize();
        ++scan.entryCount;
        // The visitor gets the entry before its data is known to fit in the file, so a scan that
        // ends as Truncated may already have delivered the faulty entry.
        if (visit) visit(entry);
        // The first comparison guards the second, whose unsigned subtraction would wrap if
        // position lay past the end.
        if (position > fileSize || fileSize - position < kDescriptionSize) {
            scan.error = ArchiveMessage{ArchiveMessageKind::Truncated, path};
            return scan;
        }
        // At least kDescriptionSize bytes remain here. After the shorter read, the tail of block
        // still holds the previous record, which is why got limits how much of it counts as a
        // header.
        const std::size_t wanted = fileSize - position > kHeaderRecordSize ? kHeaderRecordSize : kDescriptionSize;
        got = reader.read(position, block, wanted);
    }
    std::memcpy(scan.description.bytes.data(), block, kDescriptionSize);
    scan.descriptionOffset = position;
    if (scan.entryCount == 0) scan.error = ArchiveMessage{ArchiveMessageKind::NoEntries, path};
    return scan;
}

// A walk that a read ended: the refusal names the file and the system's reason.
ArchiveScan refusedScan(const IoError& e) {
    ArchiveScan scan;
    scan.error = ioFailureMessage(e);
    return scan;
}

}  // namespace

ArchiveScan scanArchive(const BinaryFile& file) {
    std::vector<ScannedEntry> entries;
    ArchiveScan scan = walkArchive(file, [&](const ScannedEntry& entry) { entries.push_back(entry); });
    // Assigned after the walk even when it failed, so the entries visited before an error are kept
    // beside it.
    scan.entries = std::move(entries);
    return scan;
}

ArchiveScan walkArchive(const BinaryFile& file, const std::function<void(const ScannedEntry&)>& visit) {
    try {
        WindowReader reader(file);
        return walkWith(reader, file.path(), visit);
    } catch (const IoError& e) {
        return refusedScan(e);
    }
}

// The walk alone accepts bytes after the description, so this also reads the record at the very
// end of the file. Without the banner there the file is Truncated; with it, but with the walk
// ending elsewhere, DescriptionNotAtEnd.
ArchiveScan findArchiveEnd(const BinaryFile& file) {
    try {
        WindowReader reader(file);
        ArchiveScan end = walkWith(reader, file.path(), {});
        if (end.error) return end;
        ArchiveDescription trailer;
        reader.read(reader.size() - kDescriptionSize, trailer.bytes.data(), kDescriptionSize);
        if (!trailer.hasSwagBanner())
            end.error = ArchiveMessage{ArchiveMessageKind::Truncated, file.path()};
        else if (end.descriptionOffset != reader.size() - kDescriptionSize)
            end.error = ArchiveMessage{ArchiveMessageKind::DescriptionNotAtEnd, file.path()};
        return end;
    } catch (const IoError& e) {
        return refusedScan(e);
    }
}

ArchiveBytes readArchiveBytes(const BinaryFile& file) {
    ArchiveBytes image;
    try {
        ImageReader reader(file, image.bytes);
        const ArchiveScan scan = walkWith(reader, file.path(), {});
        if (scan.error) {
            image.error = scan.error;
            // Swapping with an empty vector releases the memory, which clear() would keep as
            // capacity.
            std::vector<std::uint8_t>().swap(image.bytes);
            return image;
        }
        image.entryCount = scan.entryCount;
        image.descriptionOffset = scan.descriptionOffset;
        // Only ever cuts: the walk has read the description, and the image may run up to a piece
        // beyond it.
        image.bytes.resize(static_cast<std::size_t>(scan.descriptionOffset + kDescriptionSize));
    } catch (const IoError& e) {
        // Drops a partly filled image, so that an error does not come with bytes.
        image = ArchiveBytes{};
        image.error = ioFailureMessage(e);
    }
    return image;
}

ArchiveBytes readArchiveBytes(const std::string& path) {
    try {
        const BinaryFile file(path, BinaryFile::Mode::Read);
        return readArchiveBytes(file);
    } catch (const IoError& e) {
        // Reached when opening fails; the overload called above turns its own read errors into a
        // result.
        ArchiveBytes refused;
        refused.error = ioFailureMessage(e);
        return refused;
    }
}

EntryText readEntryText(const BinaryFile& file, const ScannedEntry& entry, LzhufCodec& codec) {
    const std::uint32_t packedSize = entry.header.packedSize();
    const std::uint32_t unpackedSize = entry.header.unpackedSize();
    // Checked before any buffer is made, so sizes from a damaged header cannot ask for huge
    // allocations.
    if (packedSize > kEntryBufferSize || unpackedSize > kEntryBufferSize)
        return {std::nullopt, ArchiveMessage{ArchiveMessageKind::EntryTooLarge, file.path()}};
    std::vector<std::uint8_t> packed(std::max<std::uint32_t>(packedSize, 1));  // never a null data()
    std::size_t got = 0;
    try {
        got = file.readAt(entry.dataOffset, packed.data(), packedSize);
    } catch (const IoError& e) {
        return {std::nullopt, ioFailureMessage(e)};
    }
    std::string text(unpackedSize, '\0');
    if (unpackedSize == 0) return {std::move(text), std::nullopt};
    if (entry.header.isStored()) {
        // Bytes that are missing stay zero: 60 read for a text of 100 leave 40 NULs at its end.
        if (got > 0) std::memcpy(text.data(), packed.data(), std::min<std::size_t>(got, unpackedSize));
    } else {
        // The decoder gets the count really read, not the size the header names. The cast keeps
        // the length whole only while kEntryBufferSize is at most 65535.
        codec.decode(
            packed.data(), got, reinterpret_cast<std::uint8_t*>(text.data()), static_cast<std::uint16_t>(unpackedSize));
    }
    return {std::move(text), std::nullopt};
}

}  // namespace snibox
