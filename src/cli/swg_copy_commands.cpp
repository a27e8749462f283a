// copy: entries of one archive into another, as the program's copy commands do, so that
// archives can be merged by script.
#include <cstdio>
#include <memory>

#include "archive/archive_reader.h"
#include "archive/entry_copy.h"
#include "archive/open_archive.h"
#include "cli/archive_report_text.h"
#include "cli/english_reason.h"
#include "cli/entry_number.h"
#include "cli/put_in_place.h"
#include "cli/swg_commands.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"

namespace snibox::cli {

namespace {

struct CopyArguments {
    std::string archive;
    std::string target;
    std::vector<std::string> numbers;  // as typed, checked against the archive once open
    bool marked = false;
    bool force = false;  // also into a target with other hard links
};

std::optional<CopyArguments> parseCopyArguments(const Arguments& args) {
    CopyArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--to" && i + 1 < args.size()) {
            parsed.target = args[++i];
        } else if (a == "--marked") {
            parsed.marked = true;
        } else if (a == "--force") {
            parsed.force = true;
        } else if (a.starts_with("-") && !isSignedNumber(a)) {
            return std::nullopt;
        } else if (parsed.archive.empty()) {
            parsed.archive = a;
        } else {
            parsed.numbers.push_back(a);
        }
    }
    if (parsed.archive.empty() || parsed.target.empty() || parsed.marked == !parsed.numbers.empty())
        return std::nullopt;
    return parsed;
}

// The entries the target holds as a reader counts them; nullopt when it cannot be walked
// (the copy itself then says what is wrong with it).
std::optional<std::size_t> entriesIn(const std::string& target) {
    try {
        BinaryFile file(target, BinaryFile::Mode::Read);
        std::size_t count = 0;
        const ArchiveScan scan = walkArchive(file, [&](const ScannedEntry&) { ++count; });
        if (scan.error) return std::nullopt;
        return count;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

}  // namespace

int copyCommand(const Arguments& args) {
    const auto parsed = parseCopyArguments(args);
    if (!parsed) return fail("copy needs ARCHIVE N... --to TARGET, or ARCHIVE --marked --to TARGET [--force]");
    auto buffers = std::make_unique<EntryBuffers>();
    ArchiveEvents events;
    auto state = std::make_unique<ArchiveState>(*buffers, events);
    state->setArchivePath(parsed->archive);
    // Copying takes the entries' data as it is; what loading the first one found is no matter.
    if (const ArchiveOutcome opened = openArchive(*state, 0); opened.failed) {
        printReports(opened.messages);
        // A refused file has said why; a missing one says nothing by itself.
        if (!fileExists(parsed->archive) || isDirectory(parsed->archive))
            return fail(parsed->archive + ": no such archive");
        return kExitError;
    }
    std::vector<std::size_t> places;
    if (parsed->marked) {
        places = entriesToCopy(*state, false);
    } else {
        for (const std::string& typed : parsed->numbers) {
            std::string problem;
            const auto n = entryNumber(typed, state->entryIndex.size(), problem);
            if (!n) return fail(problem);
            places.push_back(*n - 1);
        }
    }
    // Entry numbers are 16-bit: a target past 65535 entries could not be opened again.
    if (const auto count = entriesIn(parsed->target); count && *count + places.size() > kMaxEntries)
        return fail(parsed->target + ": holds " + std::to_string(*count) + " entries; " +
                    std::to_string(places.size()) + " more would pass the 65535 an archive can hold");

    // The copy is in place once another file has the target's name; an error after that
    // came from the directory flush.
    if (const int refused = refuseLinkedUnlessForced(parsed->target, parsed->force)) return refused;
    const auto before = fileIdentityAt(parsed->target);
    CopyResult result = copyRecordsTo(*state, parsed->target, places);
    if (result.outcome == CopyOutcome::Failed) {
        const ArchiveMessage& error = result.messages.back();
        const auto after = fileIdentityAt(parsed->target);
        if (!before || !after || before->sameFile(*after)) return fail(error.path + ": " + reasonText(error));
        reportDirectoryNotFlushed(parsed->target, reasonText(error));
        result = {CopyOutcome::Copied, places.size(), std::nullopt, {}, {}};
    }
    printReports(result.messages);
    switch (result.outcome) {
        case CopyOutcome::SameArchive: return fail(parsed->target + ": source and target are the same archive");
        case CopyOutcome::NotAnArchive: return fail(parsed->target + ": not a complete SWAG archive");
        case CopyOutcome::Refused:  // its message is printed
        case CopyOutcome::Failed: return kExitError;
        case CopyOutcome::Copied: break;
    }
    reportReplaceWarnings(result.warnings);
    std::printf("%s: %zu entries copied\n", parsed->target.c_str(), result.copied);
    return kExitDone;
}

}  // namespace snibox::cli
