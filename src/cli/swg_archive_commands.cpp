// list, show, verify and create: what swg does with whole archives.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "archive/archive_reader.h"
#include "archive/crc16.h"
#include "archive/entry_packing.h"
#include "archive/lzhuf.h"
#include "cli/archive_report_text.h"
#include "cli/checked_output.h"
#include "cli/english_reason.h"
#include "cli/entry_number.h"
#include "cli/entry_text_utf8.h"
#include "cli/json_writer.h"
#include "cli/put_in_place.h"
#include "cli/source_import.h"
#include "cli/swg_commands.h"
#include "cli/terminal_text.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "platform/standard_output.h"

namespace snibox::cli {

namespace {

// Opens and walks an archive; prints the core's message and returns nullopt when refused.
std::optional<ArchiveScan> scanOrReport(const BinaryFile& file) {
    // The scan is returned without the file, which the caller keeps open if it wants to read entry
    // texts later.
    ArchiveScan scan = scanArchive(file);
    if (scan.error) {
        std::fprintf(stderr, "swg: %s\n", reportText(*scan.error).c_str());
        return std::nullopt;
    }
    return scan;
}

// A column of the list: padded in code page 437, where a character is one byte, so that
// umlauts do not shift the columns after them.
std::string column(const Cp437Text& text, std::size_t width) {
    // "Müller" has 6 bytes here and 7 in UTF-8. For a width of 10 it gets 4 blanks, which makes 10
    // characters on the screen. A text longer than the width is not cut and pushes the rest of its
    // line to the right.
    Cp437Text padded = text;
    if (padded.size() < width) padded.resize(width, ' ');
    return toUtf8(padded, LineEnds::Glyphs);
}

std::string flagText(std::uint8_t flags) {
    // Kept in a variable because the view below points into it.
    auto columns = flagColumns(flags);
    return toUtf8(Cp437View(std::string_view(columns.data(), columns.size())), LineEnds::Glyphs);
}

}  // namespace

namespace {

// Adds members to an object that the caller has opened and will close, so that the caller can put
// the number before them.
void writeHeaderFields(JsonWriter& json, const EntryHeader& h) {
    json.key("subject").value(toUtf8(h.subject(), LineEnds::Glyphs));
    json.key("author").value(toUtf8(h.author(), LineEnds::Glyphs));
    json.key("keys").value(toUtf8(h.searchKeys(), LineEnds::Glyphs));
    json.key("source").value(toUtf8(h.source(), LineEnds::Glyphs));
    json.key("date").value(formatDateText(h.dateTime()));
    // The integer fields are widened to 64 bits by the writer and come out as digits, whatever
    // their own width.
    json.key("flags").value(h.flags());
    json.key("method").value(toUtf8(h.method(), LineEnds::Glyphs));
    json.key("packedSize").value(h.packedSize());
    json.key("unpackedSize").value(h.unpackedSize());
    json.key("crc").value(h.crc());
}

int listAsJson(const std::string& path, const ArchiveScan& scan) {
    JsonWriter json;
    json.beginObject().key("archive").value(path).key("subject").value(
        toUtf8(scan.description.subject(), LineEnds::Glyphs));
    json.key("entries").beginArray();
    // Raised before use, so the entries count from 1, as the show command takes them.
    unsigned number = 0;
    for (const auto& entry : scan.entries) {
        json.beginObject().key("number").value(++number);
        writeHeaderFields(json, entry.header);
        json.endObject();
    }
    json.endArray().endObject();
    return writeOutput(json.text()) ? kExitDone : kExitError;
}

}  // namespace

int listCommand(const Arguments& args) {
    bool asJson = false;
    std::vector<std::string> archives;
    // Both arms only have to be of type bool; the result is not used. The comma gives push_back,
    // which returns nothing, a value.
    for (const auto& a : args) (a == "--json" ? asJson = true : (archives.push_back(a), false));
    if (archives.size() != 1) return fail("list needs one ARCHIVE");
    // An IoError is not caught here but passes to the caller, unlike in verifyArchive, which makes
    // it part of its result.
    BinaryFile file(archives[0], BinaryFile::Mode::Read);
    const auto scan = scanOrReport(file);
    if (!scan) return kExitError;
    if (asJson) return listAsJson(archives[0], *scan);
    // One write for the whole list, so that a write that fails is reported with its reason.
    std::string out = archives[0] + ": " + toUtf8(scan->description.subject(), LineEnds::Glyphs) + "\n";
    unsigned number = 0;
    for (const auto& entry : scan->entries) {
        const EntryHeader& h = entry.header;
        char line[64];
        // The small buffer takes the short fields, and snprintf cuts what would not fit. Subject
        // and author are appended as strings instead, since 40 characters may need up to 120 bytes
        // in UTF-8.
        std::snprintf(line, sizeof line, "%5u %s ", ++number, flagText(h.flags()).c_str());
        out += line + column(h.subject(), 40) + " " + column(h.author(), 35) + " " + formatDateText(h.dateTime());
        std::snprintf(line, sizeof line, " %6u %6u\n", h.packedSize(), h.unpackedSize());
        out += line;
    }
    return writeOutput(out) ? kExitDone : kExitError;
}

int showCommand(const Arguments& all) {
    // --raw may stand anywhere. It is taken out before the arguments are counted, so the archive
    // and the number keep their places.
    const bool raw = std::find(all.begin(), all.end(), "--raw") != all.end();
    Arguments args;
    for (const auto& a : all)
        if (a != "--raw") args.push_back(a);
    if (args.size() != 2) return fail("show needs ARCHIVE and an entry number");
    BinaryFile file(args[0], BinaryFile::Mode::Read);
    const auto scan = scanOrReport(file);
    if (!scan) return kExitError;
    std::string problem;
    const auto number = entryNumber(args[1], scan->entries.size(), problem);
    if (!number) return fail(problem);
    const std::size_t n = *number;
    // Entry numbers start at 1 and indexes at 0, so n must lie between 1 and the number of
    // entries.
    const ScannedEntry& entry = scan->entries[n - 1];
    const EntryHeader& h = entry.header;
    // Printed before the text is read, so an entry whose text is refused still shows its header.
    // The converted strings are temporaries that last until printf returns.
    std::printf(
        "Number:    %zu\nSubject:   %s\nAuthor:    %s\nKeys:      %s\nSource:    %s\nDate:      %s\n"
        "Flags:     %s\nMethod:    %s\nPacked:    %u\nUnpacked:  %u\nCRC:       %04X\nOffset:    %llu\n\n",
        n,
        toUtf8(h.subject(), LineEnds::Glyphs).c_str(),
        toUtf8(h.author(), LineEnds::Glyphs).c_str(),
        toUtf8(h.searchKeys(), LineEnds::Glyphs).c_str(),
        toUtf8(h.source(), LineEnds::Glyphs).c_str(),
        formatDateText(h.dateTime()).c_str(),
        flagText(h.flags()).c_str(),
        toUtf8(h.method(), LineEnds::Glyphs).c_str(),
        h.packedSize(),
        h.unpackedSize(),
        h.crc(),
        static_cast<unsigned long long>(entry.headerOffset));
    auto codec = std::make_unique<LzhufCodec>();
    EntryText read = readEntryText(file, entry, *codec);
    if (!read.text) {
        // readEntryText is given the entry without its number, so the number is filled in here
        // before the message is made.
        read.refusal->number = static_cast<std::uint32_t>(n);
        return fail(reportText(*read.refusal));
    }
    // Points into read, which has to stay alive until the output is written.
    const std::string* text = &*read.text;
    // UTF-8 shows every control character as its glyph. --raw gives the stored bytes, to a
    // terminal with glyphs in place of its control characters.
    const std::string bytes = !raw ? entryTextToUtf8(*text) : standardOutputIsTerminal() ? terminalText(*text) : *text;
    return writeOutput(bytes) ? kExitDone : kExitError;
}

namespace {

struct BadEntry {
    unsigned number;
    std::string subject;  // UTF-8
    std::string problem;
};

// What one check found. An archive that failed partway has readable false and an error, and may
// still hold the bad entries found before that.
struct VerifiedArchive {
    std::string path;
    bool readable = false;
    std::string error;  // why it could not be checked
    std::size_t entries = 0;
    std::vector<BadEntry> bad;
};

// Checks one archive and puts every IoError into the result, so that one unreadable archive does
// not keep the caller from the next. Each entry is tested for its header checksum and then for its
// text; damage is collected, while a read failure ends the check.
VerifiedArchive verifyArchive(const std::string& path, LzhufCodec& codec) {
    VerifiedArchive result;
    result.path = path;
    try {
        BinaryFile file(path, BinaryFile::Mode::Read);
        ArchiveScan scan = scanArchive(file);
        if (scan.error) {
            result.error = reportText(*scan.error);
            return result;
        }
        // Holds for now: a read failure further down takes it back.
        result.readable = true;
        result.entries = scan.entries.size();
        unsigned number = 0;
        for (const auto& entry : scan.entries) {
            ++number;
            std::uint8_t raw[kHeaderRecordSize] = {};
            const std::size_t length = entry.header.storedLength();
            file.readAt(entry.headerOffset, raw, length);
            std::uint8_t sum = 0;
            // Byte 1 holds the expected sum, so adding starts at byte 2. The sum is kept to eight
            // bits: 0xF0 and 0x20 give 0x10.
            for (std::size_t i = 2; i < length; ++i) sum = static_cast<std::uint8_t>(sum + raw[i]);
            std::string problem;
            if (sum != raw[1]) problem = "header checksum";
            const EntryText read = readEntryText(file, entry, codec);
            // A failed read says nothing about the entry itself, so it counts as an error of the
            // whole archive and not as a bad entry.
            if (read.refusal && read.refusal->kind == ArchiveMessageKind::IoFailure) {
                result.readable = false;
                result.error = reportText(*read.refusal);
                return result;
            }
            const std::optional<std::string>& text = read.text;
            // Asked before anything else because the CRC test below uses the text. Data cut off by
            // the end of the file comes next, so that it is named as such and not as a wrong CRC.
            if (!text) {
                problem = "larger than 64000 bytes";
            } else if (entry.dataOffset + entry.header.packedSize() > file.size()) {
                problem = "data beyond the end of the file";
            } else if (Crc16(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()) != entry.header.crc()) {
                // An entry with both faults reads "header checksum and text CRC".
                problem += problem.empty() ? "text CRC" : " and text CRC";
            }
            if (!problem.empty())
                result.bad.push_back({number, toUtf8(entry.header.subject(), LineEnds::Glyphs), problem});
        }
    } catch (const IoError& e) {
        result.readable = false;
        result.error = e.fileName() + ": " + reasonText(e);
    }
    return result;
}

}  // namespace

// Checks the archives one after another and goes on after a bad one. The JSON document is built
// along the way in both modes and written only with --json.
int verifyCommand(const Arguments& all) {
    bool asJson = false;
    std::vector<std::string> paths;
    for (const auto& a : all) (a == "--json" ? asJson = true : (paths.push_back(a), false));
    if (paths.empty()) return fail("verify needs at least one ARCHIVE");
    // One codec serves all the archives.
    auto codec = std::make_unique<LzhufCodec>();
    int result = kExitDone;
    JsonWriter json;
    json.beginObject().key("archives").beginArray();
    for (const auto& path : paths) {
        const VerifiedArchive v = verifyArchive(path, *codec);
        // An error outranks findings, whatever the order: it replaces an earlier kExitFindings,
        // and bad entries found later do not replace it.
        if (!v.readable) {
            fail(v.error);
            result = kExitError;
        } else if (!v.bad.empty() && result == kExitDone) {
            result = kExitFindings;
        }
        if (asJson) {
            // "ok" needs both a completed check and no bad entry. An archive refused by the scan
            // has "ok" false, its error, 0 entries and an empty list.
            json.beginObject().key("archive").value(path).key("ok").value(v.readable && v.bad.empty());
            if (!v.readable) json.key("error").value(v.error);
            json.key("entries").value(v.entries).key("bad").beginArray();
            for (const BadEntry& b : v.bad)
                json.beginObject()
                    .key("number")
                    .value(b.number)
                    .key("subject")
                    .value(b.subject)
                    .key("problem")
                    .value(b.problem)
                    .endObject();
            json.endArray().endObject();
            continue;
        }
        // The error was told above; a count of bad entries would suggest a complete check.
        if (!v.readable) continue;
        for (const BadEntry& b : v.bad)
            std::printf("%s: entry %u (%s): bad %s\n", path.c_str(), b.number, b.subject.c_str(), b.problem.c_str());
        std::printf("%s: %zu entries, %zu bad\n", path.c_str(), v.entries, v.bad.size());
    }
    json.endArray().endObject();
    // A failed write outranks what the checks found, since the reader did not get the result.
    if (asJson && !writeOutput(json.text())) return kExitError;
    return result;
}

// Works in two stages: the sources are read into memory first, then the archive is written and put
// in place. A source that cannot be read thus ends the command before any output exists.
int createCommand(const Arguments& args) {
    std::string archive;
    Cp437Text subject;
    std::vector<std::string> files;
    bool haveSubject = false, force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--subject" && i + 1 < args.size()) {
            subject = toCp437(args[++i], LineEnds::Glyphs);
            // A flag of its own, because an empty subject is allowed and differs from a missing
            // one.
            haveSubject = true;
        } else if (args[i] == "--force") {
            force = true;
        } else if (archive.empty()) {
            archive = args[i];
        } else {
            files.push_back(args[i]);
        }
    }
    if (archive.empty() || !haveSubject || files.empty())
        return fail("create needs ARCHIVE --subject TEXT FILE... [--force]");
    // Refuses early, before any source is read. The name can still be taken in the meantime, so
    // the commit at the end does not rely on this test.
    if (fileExists(archive) && !force)
        return fail(archive + " exists (--force replaces it, keeping the old one as " + backupPathFor(archive) + ")");
    // Taken once, so all the new entries carry the same time.
    std::tm today{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &today);
    std::vector<NewEntry> entries;
    // Shared by all the files; each text is a copy of its own, so the next read does not disturb
    // it.
    auto buffers = std::make_unique<EntryBuffers>();
    for (const auto& path : files) {
        auto text = readSourceForEntry(path, *buffers);
        if (!text) return kExitError;
        NewEntry entry;
        entry.text = std::move(*text);
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
        const std::string leaf = path.substr(path.rfind('/') + 1);
        // Cuts at the last dot: "src/main.cpp" becomes "main" and "a.tar.gz" becomes "a.tar". A
        // name without a dot stays whole.
        const std::string name = leaf.substr(0, leaf.rfind('.'));
        // The subject is the file's name, the source its path: UTF-8 names in code page 437.
        entry.header = EntryHeader::forNewEntry(toCp437(name, LineEnds::Glyphs),
                                                "",
                                                "",
                                                toCp437(path, LineEnds::Glyphs),
                                                static_cast<std::uint32_t>(entry.text.size()),
                                                today);
        entries.push_back(std::move(entry));
    }
    auto codec = std::make_unique<LzhufCodec>();
    SafeReplace output(archive);
    // On failure the command returns before either commit below. The last message is taken as the
    // error.
    if (const ArchiveOutcome written = writeNewArchive(output, subject, entries, *codec); written.failed) {
        const ArchiveMessage& error = written.messages.back();
        return fail(error.path + ": " + reasonText(error));
    }
    // Without --force the name must still be free when the archive takes it.
    if (force)
        putInPlace(output, backupPathFor(archive));
    else
        putInPlaceAsNew(output);
    // Reached only when the commit did not throw, so the count is printed for an archive that is
    // in place.
    std::printf("%s: %zu entries\n", archive.c_str(), entries.size());
    return kExitDone;
}

}  // namespace snibox::cli
