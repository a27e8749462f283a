// copy: entries of one archive into another, as the program's copy commands do, so that
// archives can be merged by script.
#include <cstdio>
#include <memory>

#include "archive/entry_copy.h"
#include "archive/open_archive.h"
#include "cli/reporting_events.h"
#include "cli/swg_commands.h"
#include "platform/file_helpers.h"

namespace snibox::cli {

namespace {

struct CopyArguments {
    std::string archive;
    std::string target;
    std::vector<unsigned long> numbers;
    bool marked = false;
};

std::optional<CopyArguments> parseCopyArguments(const Arguments& args) {
    CopyArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--to" && i + 1 < args.size()) {
            parsed.target = args[++i];
        } else if (a == "--marked") {
            parsed.marked = true;
        } else if (parsed.archive.empty()) {
            parsed.archive = a;
        } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos && a.size() <= 5) {
            parsed.numbers.push_back(std::stoul(a));
        } else {
            return std::nullopt;
        }
    }
    if (parsed.archive.empty() || parsed.target.empty() || parsed.marked == !parsed.numbers.empty())
        return std::nullopt;
    return parsed;
}

}  // namespace

int copyCommand(const Arguments& args) {
    const auto parsed = parseCopyArguments(args);
    if (!parsed) return fail("copy needs ARCHIVE N... --to TARGET, or ARCHIVE --marked --to TARGET");
    auto buffers = std::make_unique<EntryBuffers>();
    ReportingEvents events;
    auto state = std::make_unique<ArchiveState>(*buffers, events);
    state->archivePath = parsed->archive;
    if (!openArchive(*state, 0)) {
        // A refused file has been reported already; a missing one says nothing by itself.
        if (!fileExists(parsed->archive) || isDirectory(parsed->archive))
            return fail(parsed->archive + ": Datei nicht gefunden");
        return kExitError;
    }
    std::vector<std::size_t> places;
    if (parsed->marked) {
        places = entriesToCopy(*state, false);
    } else {
        for (const unsigned long n : parsed->numbers) {
            if (n < 1 || n > state->entryIndex.size())
                return fail("entry " + std::to_string(n) + " does not exist (1.." +
                            std::to_string(state->entryIndex.size()) + ")");
            places.push_back(n - 1);
        }
    }
    const CopyResult result = copyRecordsTo(*state, parsed->target, places);
    switch (result.outcome) {
        case CopyOutcome::SameArchive:
            return fail(parsed->target + ": Quelle und Ziel können nicht identisch sein!");
        case CopyOutcome::NotAnArchive:
            return fail(parsed->target + " ist kein vollständiges SWAG-Archiv.");
        case CopyOutcome::Refused:  // reported through the events already
            return kExitError;
        case CopyOutcome::Copied:
            break;
    }
    std::printf("%s: %zu entries copied\n", parsed->target.c_str(), result.copied);
    return kExitDone;
}

}  // namespace snibox::cli
