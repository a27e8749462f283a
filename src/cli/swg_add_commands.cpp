// add: source files become new entries of an archive, as "Hinzufügen" makes them, and the
// archive is saved the way the program saves it (the old one kept as ".bak").
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "archive/open_archive.h"
#include "authoring/auto_header.h"
#include "authoring/new_entry.h"
#include "authoring/read_source_file.h"
#include "authoring/search_keys.h"
#include "cli/archive_report_text.h"
#include "cli/english_reason.h"
#include "cli/put_in_place.h"
#include "cli/source_import.h"
#include "cli/swg_commands.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox::cli {

namespace {

struct AddOptions {
    std::string archive;
    std::vector<std::string> files;
    std::optional<Cp437Text> subject, author, keys;
    bool autoHeader = false;
    bool force = false;  // also over a file with other hard links
};

std::optional<AddOptions> parseAddOptions(const Arguments& args) {
    AddOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = a == "--subject" || a == "--author" || a == "--keys";
        if (valued && i + 1 >= args.size()) return std::nullopt;
        if (a == "--subject")
            o.subject = toCp437(args[++i], LineEnds::Glyphs);
        else if (a == "--author")
            o.author = toCp437(args[++i], LineEnds::Glyphs);
        else if (a == "--keys")
            o.keys = toCp437(args[++i], LineEnds::Glyphs);
        else if (a == "--auto-header")
            o.autoHeader = true;
        else if (a == "--force")
            o.force = true;
        else if (a.starts_with("--"))
            return std::nullopt;
        else if (o.archive.empty())
            o.archive = a;
        else
            o.files.push_back(a);
    }
    if (o.archive.empty() || o.files.empty()) return std::nullopt;
    return o;
}

// The header record for one file: derived from its text with --auto-header, and what
// the options give, shortened and made keys as the header dialog does.
void fillRecord(HeaderRecord& record, const AddOptions& o, const EntryBuffers& buffers, std::uint16_t length) {
    // Derived values come first, so an option given on the command line replaces what was found in
    // the text.
    if (o.autoHeader) {
        // The view ends at the length read, because the buffer is reused and can hold the rest of
        // a longer file behind it.
        const std::string_view text(reinterpret_cast<const char*>(buffers.text.data()), length);
        // addFiles passes the same record for each file; without clearing, a file lacking a label
        // could inherit the previous file's value.
        record.clear();
        deriveHeader(record, [&](std::string_view label) { return labelValueInText(text, label); });
    }
    // The texts are in code page 437, one byte a character, so cutting by bytes cannot split an
    // umlaut.
    if (o.subject) record.subject = o.subject->substr(0, kRecordSubjectCapacity);
    if (o.author) record.author = o.author->substr(0, kRecordAuthorCapacity);
    if (o.keys) record.keys = makeSearchKeys(*o.keys).substr(0, kRecordKeysCapacity);
}

// Adds every file; false (with the reason printed) when one of them cannot be added.
bool addFiles(ArchiveState& state, const AddOptions& o) {
    std::tm today{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &today);
    HeaderRecord record;
    for (const std::string& file : o.files) {
        const auto text = readSourceForEntry(file, state.buffers);
        if (!text) return false;
        const auto length = static_cast<std::uint16_t>(text->size());
        fillRecord(record, o, state.buffers, length);
        const Cp437Text source = toCp437(std::filesystem::absolute(file).lexically_normal().string(), LineEnds::Glyphs);
        const NewEntryOutcome added = addNewEntry(state, newEntryHeader(record, source, length, today), length);
        if (added.result == NewEntryResult::IndexFull) {
            fail(o.archive + ": the archive holds 65535 entries already");
            return false;
        }
        if (added.result == NewEntryResult::Failed) {
            // Loading the current entry again came first; the working file's error ends it.
            const std::vector<ArchiveMessage> before(added.messages.begin(), added.messages.end() - 1);
            printReports(before);
            const ArchiveMessage& error = added.messages.back();
            fail(error.path + ": " + reasonText(error));
            return false;
        }
        if (const auto journalFailure = state.takeJournalFailure()) printReports({*journalFailure});
    }
    return true;
}

}  // namespace

int addCommand(const Arguments& args) {
    const auto options = parseAddOptions(args);
    if (!options)
        return fail("add needs ARCHIVE FILE... [--subject S] [--author A] [--keys K] [--auto-header] [--force]");
    if (!fileExists(options->archive) || isDirectory(options->archive))
        return fail(options->archive + ": no such archive");
    if (const int refused = refuseLinkedUnlessForced(options->archive, options->force)) return refused;

    auto buffers = std::make_unique<EntryBuffers>();
    ArchiveEvents events;
    auto state = std::make_unique<ArchiveState>(*buffers, events);
    state->setArchivePath(options->archive);
    state->setWorkingFilePath(
        (std::filesystem::temp_directory_path() / ("swg-add-" + std::to_string(::getpid()) + ".$$$")).string());
    // Adding leaves the entries' data as it is; what loading the first one found is no matter.
    if (const ArchiveOutcome opened = openArchive(*state, 0); opened.failed) {
        printReports(opened.messages);
        return kExitError;
    }

    // Nothing is saved unless every file could be added.
    bool saved = false;
    try {
        if (addFiles(*state, *options)) {
            const SaveResult result = saveArchive(*state);
            printReports(result.messages);
            saved = result.ok();
            if (saved && !result.directoryFlushFailure.empty())
                reportDirectoryNotFlushed(options->archive, result.directoryFlushFailure);
            reportReplaceWarnings(result.warnings);
            if (!saved) {
                const std::string reason = result.errorNumber != 0 ? reasonText(result.errorNumber) : result.reason;
                const std::string why = reason.empty() ? "" : " (" + result.file + ": " + reason + ")";
                fail(options->archive + ": could not be saved" + why);
            }
        }
    } catch (const IoError& e) {
        fail(e.fileName() + ": " + reasonText(e));
        saved = false;
    }
    discardArchive(*state);
    if (!saved) return kExitError;
    std::printf("%s: %zu entries added, %zu in all\n",
                options->archive.c_str(),
                options->files.size(),
                state->entryIndex.size());
    return kExitDone;
}

}  // namespace snibox::cli
