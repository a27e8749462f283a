// search: the program's search engine over archives and directories of archives.
#include <cstdio>
#include <memory>

#include "archive/swag_format.h"
#include "cli/put_in_place.h"
#include "cli/swg_commands.h"
#include "platform/cache_directory.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "search/archive_list.h"
#include "search/collection_search.h"
#include "search/result_archive.h"
#include "search/search_request.h"

namespace snibox::cli {

namespace {

struct SearchArguments {
    std::string text;  // code page 437, folded
    std::vector<std::string> places;
    bool keysOnly = false;
    bool force = false;  // --out may replace a file, which stays as NAME.bak
    std::string out;
};

// Parses the arguments; an empty text means they were wrong (the reason in error).
SearchArguments parseSearchArguments(const Arguments& args, std::string& error) {
    SearchArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--keys-only") {
            parsed.keysOnly = true;
        } else if (args[i] == "--force") {
            parsed.force = true;
        } else if (args[i] == "--out") {
            if (i + 1 == args.size()) {
                error = "--out needs RESULT.SWG";
                return {};
            }
            parsed.out = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2) {
        error = "search needs TEXT and at least one PATH";
        return {};
    }
    const std::string typed = utf8ToCp437(positional[0]);
    if (typed.empty() || typed.size() > kSearchTextCapacity) {
        error = "the search text must have 1 to " + std::to_string(kSearchTextCapacity) + " characters";
        return {};
    }
    parsed.text = foldSearchText(typed);
    parsed.places.assign(positional.begin() + 1, positional.end());
    return parsed;
}

// The archives of every place: a directory gives its archives in name order (without
// "!" results and the output), an archive stands for itself.
std::vector<std::string> archivesOf(const SearchArguments& parsed) {
    std::vector<std::string> paths;
    const std::string out = parsed.out.empty() ? std::string() : absolutePath(parsed.out);
    for (const std::string& place : parsed.places) {
        if (isDirectory(place)) {
            for (std::string& path : archivesToScan(place, parsed.out)) paths.push_back(std::move(path));
        } else if (out.empty() || absolutePath(place) != out) {
            paths.push_back(place);
        }
    }
    return paths;
}

// Stops a search whose hits no result archive could hold.
struct TooManyHits {};

void printFound(const ScannedArchive& archive) {
    for (const FoundEntry& entry : archive.found)
        std::printf("%s:%u: %s\n", archive.path.c_str(), entry.number, cp437ToUtf8(entry.subject).c_str());
}

void reportSkipped(const ScannedArchive& archive) {
    if (archive.problem == ScanProblem::Unreadable)
        std::fprintf(stderr, "swg: %s: %s (skipped)\n", archive.path.c_str(), archive.systemText.c_str());
    else
        std::fprintf(stderr, "swg: %s: not a SWAG archive (skipped)\n", archive.path.c_str());
}

}  // namespace

int searchCommand(const Arguments& args) {
    std::string error;
    const SearchArguments parsed = parseSearchArguments(args, error);
    if (parsed.text.empty()) return fail(error);
    if (!parsed.out.empty() && fileExists(parsed.out) && !parsed.force)
        return fail(parsed.out + " exists (--force replaces it, keeping the old one as " +
                    backupPathFor(parsed.out) + ")");
    const std::vector<std::string> paths = archivesOf(parsed);
    const ScanOptions options{parsed.text, parsed.keysOnly, 0, programCacheDirectory()};
    bool skipped = false;
    std::uint32_t found = 0;
    auto seen = [&](const ScannedArchive& archive) {
        if (archive.problem != ScanProblem::None) {
            reportSkipped(archive);
            skipped = true;
        }
        printFound(archive);
        found += static_cast<std::uint32_t>(archive.found.size());
        // Entry numbers are 16-bit: a result past 65535 entries could not be opened.
        if (!parsed.out.empty() && found > kMaxEntries) throw TooManyHits{};
    };
    if (parsed.out.empty()) {
        scanArchives(paths, options, {}, seen);
    } else {
        // Written only when something was found, as the program does.
        auto target = ResultArchive::createNew(parsed.out, parsed.text);
        if (parsed.force) target->keepOldAs(backupPathFor(parsed.out));
        else target->takeOnlyAFreeName();
        try {
            searchCollection(*target, paths, options, {}, seen);
        } catch (const TooManyHits&) {
            return fail(parsed.out + ": more than 65535 hits, more than an archive can hold; not written");
        } catch (const IoError& e) {
            if (!target->committed()) throw;
            reportDirectoryNotFlushed(parsed.out, e.systemText());
        }
    }
    if (skipped) return kExitError;
    return found > 0 ? kExitDone : kExitFindings;
}

}  // namespace snibox::cli
