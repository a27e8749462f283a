// export and import: an archive as a folder of UTF-8 text files, one per entry, with an
// index.json that holds every header field, the description and what the way back needs
// (the line ends, a final Ctrl-Z, the stored header), and the archive back from it.
// A file and a header left as exported come back byte for byte; an edited file gets a
// new text, an edited field a new header field, and nothing else changes.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "archive/archive_reader.h"
#include "archive/crc16.h"
#include "archive/entry_packing.h"
#include "archive/lzhuf.h"
#include "cli/archive_report_text.h"
#include "cli/checked_output.h"
#include "cli/entry_text_utf8.h"
#include "cli/json_reader.h"
#include "cli/json_writer.h"
#include "cli/put_in_place.h"
#include "cli/swg_commands.h"
#include "platform/binary_file.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/safe_replace.h"

namespace snibox::cli {

namespace {

// Unpacks an archive into editable text files and builds an archive from such a folder. Export
// scans the archive, decodes entry after entry, writes each text and notes its fingerprint and raw
// header in the index, which is written last. Import reads the index first, has EntryImport turn
// each item into header and data, and writes these in index order with the description at the end.
// To find out what was edited, import compares the file's fingerprint and the converted fields
// with what export recorded, so both directions must convert and hash in the same way.
constexpr const char* kIndexName = "index.json";
// Import compares this whole string, so changing it makes import refuse the folders exported
// before.
constexpr const char* kFormat = "swg-export 1";
// A UTF-8 character takes at most three bytes where code page 437 has one.
constexpr std::uint64_t kLargestEntryFile = 3 * static_cast<std::uint64_t>(kEntryBufferSize);

// High digit first and in lower case: the byte 0x1A gives "1a". bytesOfHex reads it back.
std::string hexOf(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

// Takes digits of either case, "1A" giving 1 * 16 + 10 = 26. An odd length or one wrong character
// refuses the whole text, but an empty text gives an empty vector and not nullopt, so callers
// check the size as well.
std::optional<std::vector<std::uint8_t>> bytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

// FNV-1a: tells an exported file left as it was from an edited one.
std::string fingerprint(std::string_view bytes) {
    // These constants and the order, XOR before multiply, must stay: with others, files from
    // earlier exports would all look edited. The cast in the loop keeps a byte of 0x80 or more
    // from being sign-extended into the upper bits of the hash.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A header text as the export leaves it for the import to read back: the export shows a
// NUL as a blank, so an unchanged field comes back with blanks for its NULs. The import
// compares what it reads, converted once, with this.
Cp437Text asExported(Cp437Text text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0') text.replace(i, 1, " ");
    return text;
}

// "0007-Mouse_cursor_as_an_arrow.pas": the number, then the subject as a file name.
std::string entryFileName(unsigned number, const Cp437Text& subject) {
    // Four digits at least; entry 12345 simply gets five. As the number differs for each entry of
    // an export, two entries with the same subject still get different files.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04u", number);
    std::string name;
    for (const char c : toUtf8(subject, LineEnds::Glyphs)) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of non-ASCII characters are kept. Other characters, such as blanks and slashes,
        // become one underscore per run and none at the start, so the name has no '/', which
        // import would refuse.
        const bool keep = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_';
        if (keep)
            name.push_back(c);
        else if (!name.empty() && name.back() != '_')
            name.push_back('_');
        // From 48 bytes on, the loop ends at the first byte that is not a UTF-8 continuation byte.
        // A character begun earlier is thus finished, and a lead byte the loop ends on is dropped
        // below.
        if (name.size() >= 48 && (byte < 0x80 || (byte & 0xC0) != 0x80)) break;
    }
    // A name cut in a UTF-8 sequence loses the cut character.
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0xC0) name.pop_back();
    while (!name.empty() && (name.back() == '_' || name.back() == '.')) name.pop_back();
    // Subjects are often file names already: "MOUSPIC1.PAS" gives 0001-MOUSPIC1.pas.
    if (name.size() > 4) {
        std::string ending = name.substr(name.size() - 4);
        for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // The ending is compared in lower case, so ".PAS" goes too; the length test above leaves
        // at least one character of the name.
        if (ending == ".pas") name.resize(name.size() - 4);
    }
    // A subject of blanks alone leaves no name, and entry 7 becomes "0007.pas".
    return std::string(prefix) + (name.empty() ? "" : "-" + name) + ".pas";
}

// Refuses a file over the limit before allocating for it, where cutting it would lose text. The
// IoError it throws is not caught by the commands here.
std::string readWholeFile(const std::string& path, std::uint64_t largest) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    if (file.size() > largest) throw IoError(path, IoProblem::TooLarge);
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    file.readExactlyAt(0, bytes.data(), bytes.size());
    return bytes;
}

void writeFileInPlace(const std::string& path, std::string_view bytes) {
    SafeReplace out(path);
    out.write(bytes);
    putInPlace(out);
}

// is_empty sets error before the second operand tests it. A directory that cannot be read counts
// as not empty, so export then asks for --force.
bool directoryIsEmpty(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_empty(path, error) && !error;
}

struct ExportOptions {
    std::string archive, directory;
    bool force = false;
};

}  // namespace

int exportCommand(const Arguments& args) {
    ExportOptions o;
    std::vector<std::string> positional;
    // The flag may stand anywhere; any other word counts as a positional argument. The comma
    // expression only gives both branches the type bool.
    for (const auto& a : args) (a == "--force" ? o.force = true : (positional.push_back(a), false));
    if (positional.size() != 2) return fail("export needs ARCHIVE and DIR");
    o.archive = positional[0];
    o.directory = positional[1];

    BinaryFile file(o.archive, BinaryFile::Mode::Read);
    // The scan comes before the folder is made, so an archive that fails it leaves no new folder
    // behind.
    const ArchiveScan scan = scanArchive(file);
    if (scan.error) return fail(reportText(*scan.error));
    if (fileExists(o.directory) && !isDirectory(o.directory)) return fail(o.directory + ": not a directory");
    // With --force nothing is deleted: files of the same name are replaced and others stay. Import
    // reads only the files its index names, so leftovers do not get into an archive.
    if (isDirectory(o.directory) && !directoryIsEmpty(o.directory) && !o.force)
        return fail(o.directory + ": not empty (--force writes into it)");
    std::error_code error;
    std::filesystem::create_directories(o.directory, error);
    if (error) return fail(o.directory + ": " + error.message());

    auto codec = std::make_unique<LzhufCodec>();
    JsonWriter json;
    json.beginObject().key("format").value(kFormat);
    json.key("archive").value(splitPath(o.archive).name + splitPath(o.archive).extension);
    json.key("subject").value(toUtf8(scan.description.subject(), LineEnds::Glyphs));
    // The whole description goes in as hex besides the readable subject, because import starts
    // from these bytes and needs the banner in them.
    json.key("description").value(hexOf(scan.description.bytes.data(), scan.description.bytes.size()));
    json.key("entries").beginArray();
    unsigned number = 0;
    for (const ScannedEntry& entry : scan.entries) {
        ++number;
        EntryText read = readEntryText(file, entry, *codec);
        // The first entry without a text ends the export. The files written before it stay, but
        // the new index is not written.
        if (!read.text) {
            read.refusal->path = o.archive;
            read.refusal->number = number;
            return fail(reportText(*read.refusal));
        }
        const std::string* text = &*read.text;
        std::uint8_t stored[kHeaderRecordSize] = {};
        const std::size_t storedLength = entry.header.storedLength();
        // The raw header bytes are read from the archive and not rebuilt from the parsed fields,
        // so import can put back exactly what was there.
        file.readExactlyAt(entry.headerOffset, stored, storedLength);

        const ExportedText exported = exportedText(*text);
        const std::string name = entryFileName(number, entry.header.subject());
        writeFileInPlace(addBackslash(o.directory) + name, exported.utf8);

        const EntryHeader& h = entry.header;
        json.beginObject().key("number").value(number).key("file").value(name);
        json.key("subject").value(toUtf8(h.subject(), LineEnds::Glyphs));
        json.key("author").value(toUtf8(h.author(), LineEnds::Glyphs));
        json.key("keys").value(toUtf8(h.searchKeys(), LineEnds::Glyphs));
        json.key("source").value(toUtf8(h.source(), LineEnds::Glyphs));
        json.key("archiveName").value(toUtf8(h.archiveName(), LineEnds::Glyphs));
        // Import does not read the members from here to crc: the date and flags come back from
        // storedHeader, and the method and packed size from there or from packing again. Changing
        // them in the index has no effect.
        json.key("date").value(formatDateText(h.dateTime()));
        json.key("flags").value(h.flags());
        json.key("method").value(toUtf8(h.method(), LineEnds::Glyphs));
        json.key("packedSize").value(h.packedSize());
        json.key("unpackedSize").value(h.unpackedSize());
        json.key("crc").value(h.crc());
        json.key("lineEnds").value(exported.crlf ? "CRLF" : "as stored");
        json.key("finalCtrlZ").value(exported.ctrlZ);
        // Taken from the UTF-8 bytes as written, because import hashes the file before converting
        // it.
        json.key("fileFingerprint").value(fingerprint(exported.utf8));
        json.key("storedHeader").value(hexOf(stored, storedLength));
        json.endObject();
    }
    json.endArray().endObject();
    writeFileInPlace(addBackslash(o.directory) + kIndexName, json.text());
    std::printf("%s: %u entries exported to %s\n", o.archive.c_str(), number, o.directory.c_str());
    return kExitDone;
}

namespace {

// A missing member and one of another type both give an empty string, so one test by the caller
// covers both.
std::string stringMember(const JsonValue& object, const char* name) {
    const JsonValue* v = object.find(name);
    return v && v->type == JsonValue::Type::String ? v->text : std::string();
}

// One entry of the index as it goes into the archive: its stored header and its data.
struct ImportedEntry {
    std::vector<std::uint8_t> header;
    std::string data;
};

// Makes the archive bytes of one index item per call. The codec is only referenced and must
// outlive this object; packed_ is reused by every call, so take copies the data into its result.
class EntryImport {
public:
    EntryImport(const std::string& directory, LzhufCodec& codec) : directory_(directory), codec_(codec) {}

    // nullopt after printing why the entry cannot be taken.
    std::optional<ImportedEntry> take(const JsonValue& item, std::size_t index) {
        const std::string where = kIndexName + std::string(": entry ") + std::to_string(index + 1);
        const std::string name = stringMember(item, "file");
        const auto stored = bytesOfHex(stringMember(item, "storedHeader"));
        // The first header byte counts what follows the first two bytes: a value of 80 needs 82
        // bytes in all. The tests for a missing or short header come first, so that this byte
        // exists when it is read.
        if (name.empty() || name.find('/') != std::string::npos || !stored || stored->size() < 2 ||
            stored->size() != std::size_t{(*stored)[0]} + 2) {
            fail(where + ": needs \"file\" and \"storedHeader\"");
            return std::nullopt;
        }
        const std::string fileBytes = readWholeFile(addBackslash(directory_) + name, kLargestEntryFile);
        const JsonValue* ctrlZ = item.find("finalCtrlZ");
        // Anything but exactly "CRLF" means line ends as stored, and a missing or non-boolean
        // finalCtrlZ means none is added.
        const std::string text = importedText(fileBytes,
                                              stringMember(item, "lineEnds") == "CRLF",
                                              ctrlZ && ctrlZ->type == JsonValue::Type::Boolean && ctrlZ->boolean);
        // The limit on the file alone is not enough: 70000 ASCII letters pass its 192000 bytes but
        // are too many for an entry.
        if (text.size() > kEntryBufferSize) {
            fail(name + ": larger than 64000 bytes once converted");
            return std::nullopt;
        }
        // Edits are applied on top of the stored header, so what has no editable field keeps its
        // value.
        EntryHeader header = EntryHeader::fromStored(stored->data(), stored->size());
        const bool textKept = fingerprint(fileBytes) == stringMember(item, "fileFingerprint");
        bool fieldsKept = true;
        // A further editable field needs a row here and a member of the same name written by
        // export.
        const struct {
            const char* name;
            Cp437Text now;
            void (EntryHeader::*set)(Cp437View);
        } fields[] = {
            {"subject", header.subject(), &EntryHeader::setSubject},
            {"author", header.author(), &EntryHeader::setAuthor},
            {"keys", header.searchKeys(), &EntryHeader::setSearchKeys},
            {"source", header.source(), &EntryHeader::setSource},
            {"archiveName", header.archiveName(), &EntryHeader::setArchiveName},
        };
        for (const auto& field : fields) {
            const JsonValue* v = item.find(field.name);
            // A field removed from the index, or not a string, keeps its stored value.
            if (!v || v->type != JsonValue::Type::String) continue;
            const Cp437Text typed = toCp437(v->text, LineEnds::Glyphs);
            // With a NUL between A and B in the header, the index shows "A B"; typed unchanged, it
            // matches here, and the setter is not called, so the NUL stays.
            if (typed == asExported(field.now)) continue;
            (header.*field.set)(typed);
            fieldsKept = false;
        }
        ImportedEntry result;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto length = static_cast<std::uint32_t>(text.size());
        if (textKept && fieldsKept) {
            // As it was: the stored header and the data the codec makes of the same text.
            EntryHeader packedAgain = header;
            // Packs with a copy of the header, so that the stored size and method are still there
            // to compare with.
            const std::uint8_t* data = packEntryText(codec_, packedAgain, bytes, length, packed_.data());
            const bool sameData =
                packedAgain.packedSize() == header.packedSize() && packedAgain.method() == header.method();
            // An entry stored unpacked has its text as its data. It is taken as it is, even if the
            // codec could now make it shorter.
            if (header.isStored() && header.packedSize() == length) {
                result.header = *stored;
                result.data = text;
                return result;
            }
            // The folder does not hold the old packed data, so equal size and method stand for
            // equal data. If either differs, the entry goes on to be written with a new header.
            if (sameData) {
                result.header = *stored;
                result.data.assign(reinterpret_cast<const char*>(data), packedAgain.packedSize());
                return result;
            }
        }
        // Reached after any edit, and for an unchanged entry that packs differently. The text is
        // packed even if only a field changed, and the header must be packed with before it is
        // stored, as this sets its size and method.
        const std::uint8_t* data = packEntryText(codec_, header, bytes, length, packed_.data());
        std::uint8_t storedNow[kHeaderRecordSize];
        // toStored fills the array and returns its length before assign copies the bytes.
        result.header.assign(storedNow, storedNow + header.toStored(storedNow));
        result.data.assign(reinterpret_cast<const char*>(data), header.packedSize());
        return result;
    }

private:
    std::string directory_;
    LzhufCodec& codec_;
    std::vector<std::uint8_t> packed_ = std::vector<std::uint8_t>(kEntryBufferSize);
};

}  // namespace

int importCommand(const Arguments& args) {
    bool force = false;
    std::vector<std::string> positional;
    for (const auto& a : args) (a == "--force" ? force = true : (positional.push_back(a), false));
    if (positional.size() != 2) return fail("import needs DIR and ARCHIVE");
    const std::string& directory = positional[0];
    const std::string& archive = positional[1];
    if (!isDirectory(directory)) return fail(directory + ": not a directory");
    if (fileExists(archive) && !force)
        return fail(archive + " exists (--force replaces it, keeping the old one as " + backupPathFor(archive) + ")");

    const std::string indexPath = addBackslash(directory) + kIndexName;
    std::string problem;
    // The index may have up to 64 MiB (64 * 2^20 bytes).
    const auto index = parseJson(readWholeFile(indexPath, 64u << 20), problem);
    if (!index) return fail(indexPath + ": " + problem);
    const JsonValue* entries = index->find("entries");
    const auto description = bytesOfHex(stringMember(*index, "description"));
    // The description must have its exact size, because it is copied below into an array of fixed
    // length.
    if (stringMember(*index, "format") != kFormat || !entries || entries->type != JsonValue::Type::Array ||
        !description || description->size() != kDescriptionSize)
        return fail(indexPath + ": not the index of an exported archive");
    // Keeps the count within the 16 bits it is cast to below.
    if (entries->items.size() > kMaxEntries) return fail(indexPath + ": more than 65535 entries");

    auto codec = std::make_unique<LzhufCodec>();
    EntryImport import(directory, *codec);
    SafeReplace output(archive);
    // The order of the array decides the order in the archive; the "number" members are not read,
    // so items can be moved or removed.
    for (std::size_t i = 0; i < entries->items.size(); ++i) {
        const auto entry = import.take(entries->items[i], i);
        // Returns before either call that puts the output in place.
        if (!entry) return kExitError;
        output.file().write(entry->header.data(), entry->header.size());
        output.file().write(entry->data.data(), entry->data.size());
    }
    ArchiveDescription ending;
    std::copy(description->begin(), description->end(), ending.bytes.begin());
    const auto count = static_cast<std::uint16_t>(entries->items.size());
    const Cp437Text subject = toCp437(stringMember(*index, "subject"), LineEnds::Glyphs);
    // Only an edited subject makes a new description, with the old banner; otherwise the exported
    // bytes are kept, NULs included.
    if (subject != asExported(ending.subject())) ending = ArchiveDescription::make(ending.banner(), subject, count);
    // Set in both cases, since items may have been added to or removed from the index.
    ending.setEntryCount(count);
    output.file().write(ending.bytes.data(), ending.bytes.size());
    if (force)
        putInPlace(output, backupPathFor(archive));
    else
        putInPlaceAsNew(output);
    std::printf("%s: %u entries imported from %s\n", archive.c_str(), unsigned{count}, directory.c_str());
    return kExitDone;
}

}  // namespace snibox::cli
