/*
 * Translates between raw archive bytes and usable values: packed DOS dates, entry headers, the
 * closing description record and the texts shown for them. Headers and descriptions keep their
 * data as byte arrays, so getters and setters work directly on file offsets. A new header is
 * filled through the setters and leaves through toStored; fromStored takes the way back. The size
 * byte, set by setSource, decides where toStored puts the CRC and how much it copies, so the
 * source must be set first.
 */
#include "archive/swag_format.h"

#include <algorithm>
#include <cstring>

namespace snibox {

// Splits the date into 7 bits of year, 4 of month and 5 of day: 0x1CB1 gives 14, 5 and 17, so 17
// May 1994. Nothing is range-checked; a damaged date can yield month 0 or 15.
DosDateTime DosDateTime::unpack(std::uint16_t date, std::uint16_t time) {
    DosDateTime d;
    d.year = 1980 + (date >> 9);
    d.month = (date >> 5) & 0x0F;
    d.day = date & 0x1F;
    d.hour = time >> 11;
    d.minute = (time >> 5) & 0x3F;
    d.second = (time & 0x1F) * 2;
    return d;
}

std::uint16_t DosDateTime::packedDate() const {
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// Seconds are kept in steps of two, so 59 comes back as 58.
std::uint16_t DosDateTime::packedTime() const {
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

EntryHeader EntryHeader::fromStored(const std::uint8_t* block, std::size_t available) {
    EntryHeader h;
    std::memcpy(h.bytes.data(), block, std::min(available, kHeaderRecordSize));
    const std::size_t crcAt = h.size();
    // The CRC is read from the block, since its place there depends on the size byte. In a block
    // cut short, a missing CRC byte becomes 0.
    h.bytes[hdr::kCrc] = crcAt < available ? block[crcAt] : 0;
    h.bytes[hdr::kCrc + 1] = crcAt + 1 < available ? block[crcAt + 1] : 0;
    if (h.bytes[21] != 0 || h.bytes[22] != 0 || h.bytes[23] != 0) {
        h.bytes[21] = h.bytes[22] = h.bytes[23] = h.bytes[24] = 0;
    }
    return h;
}

std::size_t EntryHeader::toStored(std::uint8_t* out) const {
    const std::size_t length = storedLength();
    std::memcpy(out, bytes.data(), length);
    out[size()] = bytes[hdr::kCrc];
    out[size() + 1] = bytes[hdr::kCrc + 1];
    // The sum runs modulo 256 over everything after the first two bytes, CRC included, so the CRC
    // must already be in place.
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < length; ++i) sum = static_cast<std::uint8_t>(sum + out[i]);
    out[hdr::kChecksum] = sum;
    return length;
}

void EntryHeader::setMethod(Cp437View method) {
    for (std::size_t i = 0; i < 5; ++i)
        bytes[hdr::kMethod + i] = i < method.size() ? static_cast<std::uint8_t>(method[i]) : ' ';
}

void EntryHeader::setDateTime(const DosDateTime& when) {
    set16(hdr::kTime, when.packedTime());
    set16(hdr::kDate, when.packedDate());
}

void EntryHeader::setSource(Cp437View v) {
    // Cutting to 68 first keeps the size byte in range: 187 + 68 = 255. An 80-character source
    // loses its first 12.
    if (v.size() > kStoredSourceCapacity) v = v.substr(v.size() - kStoredSourceCapacity);
    setText(hdr::kSource, hdr::kSourceCapacity, v);
    bytes[hdr::kSize] = static_cast<std::uint8_t>(kHeaderSizeBase + v.size());
}

Cp437Text EntryHeader::text(std::size_t offset, std::size_t capacity) const {
    const std::size_t length = std::min<std::size_t>(bytes[offset], capacity);
    return Cp437Text(std::string(reinterpret_cast<const char*>(&bytes[offset + 1]), length));
}

void EntryHeader::setText(std::size_t offset, std::size_t capacity, Cp437View value) {
    // A longer value is cut at the end. After a shorter one, old characters stay in the field, but
    // the length byte hides them from text.
    const std::size_t length = std::min(value.size(), capacity);
    bytes[offset] = static_cast<std::uint8_t>(length);
    if (length > 0) std::memcpy(&bytes[offset + 1], value.bytes().data(), length);
}

EntryHeader EntryHeader::forNewEntry(Cp437View subject, Cp437View author, Cp437View keys, Cp437View source,
                                     std::uint32_t length, const std::tm& today) {
    EntryHeader h;
    h.setMethod("-sw0-");
    h.setSubject(subject);
    h.setAuthor(author);
    h.setSearchKeys(keys);
    h.setSource(source);
    h.setPackedSize(length);
    h.setUnpackedSize(length);
    DosDateTime when;
    // The DOS year has 7 bits, hence 1980 to 2107; a clamped year keeps today's month and day.
    when.year = std::clamp(today.tm_year + 1900, 1980, 2107);
    when.month = today.tm_mon + 1;
    when.day = today.tm_mday;
    when.hour = 3;
    h.setDateTime(when);
    return h;
}

ArchiveDescription ArchiveDescription::make(std::string_view banner, Cp437View subject, std::uint16_t entryCount) {
    ArchiveDescription d;
    // Banner characters fill bytes 2 to 61, the subject 63 to 127, each behind its length byte;
    // longer texts are cut.
    const std::size_t bannerLength = std::min<std::size_t>(banner.size(), 60);
    d.bytes[1] = static_cast<std::uint8_t>(bannerLength);
    if (bannerLength > 0) std::memcpy(&d.bytes[2], banner.data(), bannerLength);
    const std::size_t subjectLength = std::min<std::size_t>(subject.size(), 65);
    d.bytes[62] = static_cast<std::uint8_t>(subjectLength);
    if (subjectLength > 0) std::memcpy(&d.bytes[63], subject.bytes().data(), subjectLength);
    d.setEntryCount(entryCount);
    return d;
}

std::string ArchiveDescription::banner() const {
    return std::string(reinterpret_cast<const char*>(&bytes[2]), std::min<std::size_t>(bytes[1], 60));
}

Cp437Text ArchiveDescription::subject() const {
    return Cp437Text(std::string(reinterpret_cast<const char*>(&bytes[63]), std::min<std::size_t>(bytes[62], 65)));
}

bool ArchiveDescription::hasSwagBanner() const {
    // Read as a text from offset 1 on, the way a scanner from the end sees the block.
    constexpr std::string_view kPrefix = "SWAG ARCHIVE PROJECT";
    // Only the first 20 characters decide: a length byte above 60 still passes, one below 20 fails
    // even if the characters match.
    const std::size_t length = std::min<std::size_t>(bytes[1], kDescriptionSize - 2);
    return length >= kPrefix.size() && std::memcmp(&bytes[2], kPrefix.data(), kPrefix.size()) == 0;
}

std::string formatDateText(const DosDateTime& when) {
    std::string text = "00.00.00 (00:00)";
    auto put = [&](std::size_t at, int value) {
        // Reduces to two digits, also for negative values, so the punctuation stays intact: 1994
        // gives 94, -1 gives 99.
        value = ((value % 100) + 100) % 100;
        text[at] = static_cast<char>('0' + value / 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    put(0, when.day);
    put(3, when.month);
    put(6, when.year);
    put(10, when.hour);
    put(13, when.minute);
    return text;
}

std::array<char, 5> flagColumns(std::uint8_t flags) {
    std::array<char, 5> columns{' ', ' ', ' ', ' ', ' '};
    if (flags & efMarked) columns[0] = '\x10';
    if (flags & efEdited) columns[1] = 'E';
    // Where two flags share a column, the first tested wins: 0x31 shows "-" and "X", not "x".
    if (flags & efDeleted)
        columns[2] = '-';
    else if (flags & efAdded)
        columns[2] = '+';
    if (flags & efExtracted)
        columns[3] = 'X';
    else if (flags & efExtractedEarlier)
        columns[3] = 'x';
    if (flags & efCompiled)
        columns[4] = 'C';
    else if (flags & efCompileFailed)
        columns[4] = '?';
    return columns;
}

}  // namespace snibox
