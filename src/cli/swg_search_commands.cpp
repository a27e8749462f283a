// search: the program's search engine over archives and directories of archives.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "archive/archive_reader.h"
#include "archive/lzhuf.h"
#include "archive/swag_format.h"
#include "cli/archive_report_text.h"
#include "cli/checked_output.h"
#include "cli/english_reason.h"
#include "cli/entry_text_utf8.h"
#include "cli/json_writer.h"
#include "cli/put_in_place.h"
#include "cli/search_refinement.h"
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

// The parsed command line. A default-constructed value has an empty text, which is how the parser
// signals an error, so text must stay empty until all checks have passed.
struct SearchArguments {
    Cp437Text text;  // folded
    std::vector<std::string> places;
    bool keysOnly = false;
    bool force = false;  // --out may replace a file, which stays as NAME.bak
    std::string out;
    // What grep users reach for; without them the hits are the program's.
    Cp437Text author, subject;  // folded
    bool wholeWords = false, recursive = false, counts = false, lines = false, json = false;
    std::size_t context = 0;
    // True when the engine's hits need a second look at the archive. -c and --json change only the
    // printing, -r only the paths, --keys-only goes to the engine, and -C has already set lines.
    bool refined() const { return !author.empty() || !subject.empty() || wholeWords || lines; }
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
        } else if (args[i] == "--out" || args[i] == "--author" || args[i] == "--subject" || args[i] == "-C") {
            // The next word is taken as the value whatever it looks like, so "--author -w"
            // searches for the author "-w". unknownOption() skips the values of these options in
            // the same way.
            if (i + 1 == args.size()) {
                error = args[i] + " needs a value";
                return {};
            }
            // The index now stands on the value, so the option's name is at i - 1 in the
            // comparisons below.
            const std::string& value = args[++i];
            if (args[i - 1] == "--out")
                parsed.out = value;
            else if (args[i - 1] == "--author")
                parsed.author = foldSearchText(toCp437(value, LineEnds::Glyphs));
            else if (args[i - 1] == "--subject")
                parsed.subject = foldSearchText(toCp437(value, LineEnds::Glyphs));
            else if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos) {
                error = "-C needs a number of lines from 0 to 9999";
                return {};
            } else {
                // The test above let through one to four digits only, so stoul can neither throw
                // nor exceed 9999. -C turns on line output by itself, even with 0.
                parsed.context = std::stoul(value);
                parsed.lines = true;
            }
        } else if (args[i] == "-w") {
            parsed.wholeWords = true;
        } else if (args[i] == "-r") {
            parsed.recursive = true;
        } else if (args[i] == "-c") {
            parsed.counts = true;
        } else if (args[i] == "-n") {
            parsed.lines = true;
        } else if (args[i] == "--json") {
            parsed.json = true;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2) {
        error = "search needs TEXT and at least one PATH";
        return {};
    }
    const Cp437Text typed = toCp437(positional[0], LineEnds::Glyphs);
    // The length is taken after the conversion to code page 437, so an umlaut that needs two bytes
    // in UTF-8 counts as one character.
    if (typed.empty() || typed.size() > kSearchTextCapacity) {
        error = "the search text must have 1 to " + std::to_string(kSearchTextCapacity) + " characters";
        return {};
    }
    // The refinements work on the hits only after the engine has found them, while --out lets
    // searchCollection() fill the result archive. Together they would store entries that the
    // refinements drop.
    if (!parsed.out.empty() && (parsed.refined() || parsed.counts || parsed.json)) {
        error = "--out writes the program's search only: not with --author, --subject, -w, -n, -C, -c or --json";
        return {};
    }
    parsed.text = foldSearchText(typed);
    parsed.places.assign(positional.begin() + 1, positional.end());
    return parsed;
}

// The directory, with -r its subdirectories after it, in name order, each once.
std::vector<std::string> directoriesOf(const std::string& place, bool recursive) {
    std::vector<std::string> directories{place};
    if (!recursive) return directories;
    std::vector<std::string> below;
    std::error_code error;
    // The error_code overloads keep the walk from throwing a filesystem_error, which main does not
    // catch. An error while advancing ends the loop, and the directories gathered so far are used.
    for (auto it = std::filesystem::recursive_directory_iterator(
             place, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator();
         it.increment(error)) {
        // is_directory() follows links, so linked directories have to be left out explicitly. The
        // iterator does not descend into them either, which keeps loops and second visits out of
        // the list.
        if (it->is_directory(error) && !it->is_symlink(error)) below.push_back(it->path().string());
    }
    // The iterator's order is unspecified, so sorting makes the output repeatable. Whole paths are
    // compared: "a-x" comes before "a/b", because "-" sorts before "/". The place itself stays in
    // front.
    std::sort(below.begin(), below.end());
    directories.insert(directories.end(), below.begin(), below.end());
    return directories;
}

// The archives of every place: a directory gives its archives in name order (without
// "!" results and the output), an archive stands for itself.
std::vector<std::string> archivesOf(const SearchArguments& parsed) {
    std::vector<std::string> paths;
    // Made absolute so that a relative PATH and an absolute --out naming the same file are
    // recognised as one. Empty means that there is no output to leave out.
    const std::string out = parsed.out.empty() ? std::string() : absolutePath(parsed.out);
    for (const std::string& place : parsed.places) {
        if (isDirectory(place)) {
            for (const std::string& directory : directoriesOf(place, parsed.recursive))
                for (std::string& path : archivesToScan(directory, parsed.out)) paths.push_back(std::move(path));
        } else if (out.empty() || absolutePath(place) != out) {
            // A path that is not a directory goes in without a test that it exists; a failure to
            // read it shows up in the scan and is reported there.
            paths.push_back(place);
        }
    }
    return paths;
}

// Stops a search whose hits no result archive could hold.
struct TooManyHits {};

// A hit as the refinements see it: its header and, when they need it, its text.
struct Hit {
    // Counted from 1, as the user sees it; the matching index in a scan is number - 1.
    std::uint16_t number = 0;
    EntryHeader header;
    std::vector<TextLine> lines;  // with -n
};

// The engine's hits that the refinements keep (all of them without refinements); an
// archive the refinements could not read again is left out, and says why.
struct RefinedHits {
    std::vector<Hit> hits;
    std::optional<ArchiveMessage> unreadable;
};

// Without refinements the engine's hits are passed on as they are. Otherwise the archive is opened
// and scanned again, and each hit must pass the header tests first and then, with -w, the
// whole-word test. A failure comes back in unreadable, never together with hits.
RefinedHits refinedHits(const ScannedArchive& archive, const SearchArguments& parsed) {
    RefinedHits refined;
    std::vector<Hit>& hits = refined.hits;
    if (!parsed.refined()) {
        for (const FoundEntry& entry : archive.found) {
            Hit hit;
            hit.number = entry.number;
            // Only the subject is filled in, which is all that the unrefined output uses. The
            // author in this header stays unset, so addHitsToJson() leaves it out in this case.
            hit.header.setSubject(Cp437View(entry.subject));
            hits.push_back(std::move(hit));
        }
        return refined;
    }
    // Archives without hits are not opened a second time, which matters when a large collection is
    // searched.
    if (archive.found.empty()) return refined;
    std::optional<BinaryFile> file;
    try {
        file.emplace(archive.path, BinaryFile::Mode::Read);
    } catch (const IoError& e) {
        refined.unreadable = ioFailureMessage(e);
        return refined;
    }
    const ArchiveScan scan = scanArchive(*file);
    if (scan.error) {
        refined.unreadable = scan.error;
        return refined;
    }
    auto codec = std::make_unique<LzhufCodec>();
    for (const FoundEntry& entry : archive.found) {
        // The numbers come from the engine's scan and the entries from a new one, so a number that
        // no longer fits is skipped. Zero would wrap around in the index below.
        if (entry.number == 0 || entry.number > scan.entries.size()) continue;
        const ScannedEntry& scanned = scan.entries[entry.number - 1];
        const EntryHeader& h = scanned.header;
        // Author and subject must both match. They are tested before the text is read, so entries
        // they rule out are never unpacked.
        if (!holds(h.author().bytes(), parsed.author.bytes(), false) ||
            !holds(h.subject().bytes(), parsed.subject.bytes(), false))
            continue;
        std::optional<std::string> text;
        if (parsed.wholeWords || parsed.lines) {
            EntryText read = readEntryText(*file, scanned, *codec);
            // A read failure drops the whole archive, including the hits already kept, so that no
            // partial result is shown as complete. After another refusal the entry goes on, and
            // the tests of text below allow for its absence.
            if (read.refusal && read.refusal->kind == ArchiveMessageKind::IoFailure) {
                refined.unreadable = read.refusal;
                refined.hits.clear();
                return refined;
            }
            text = std::move(read.text);
        }
        // The engine also finds TEXT inside longer words, so -w tests again: "CAR" in "SCAR" is
        // dropped here. The keys are cut to 25 characters because the search covers no more of
        // them.
        if (parsed.wholeWords) {
            const bool inKeys = holds(h.searchKeys().substr(0, 25).bytes(), parsed.text.bytes(), true);
            const bool inText = !parsed.keysOnly && text && holds(*text, parsed.text.bytes(), true);
            if (!inKeys && !inText) continue;
        }
        Hit hit{entry.number, h, {}};
        if (parsed.lines && text) hit.lines = textLines(*text);
        hits.push_back(std::move(hit));
    }
    return refined;
}

// An archive's lines go out in one write, so that a write that fails is reported with its
// reason (printf's buffer would keep only that something failed).
bool printHits(const std::string& path, const std::vector<Hit>& hits, const SearchArguments& parsed) {
    std::string out;
    // Tested before -n, so -c together with -n prints the count alone. An archive without hits
    // gets its line too, ending in ":0".
    if (parsed.counts) return writeOutput(path + ":" + std::to_string(hits.size()) + "\n");
    for (const Hit& hit : hits) {
        const std::string place = path + ":" + std::to_string(hit.number);
        if (!parsed.lines) {
            out += place + ": " + toUtf8(hit.header.subject(), LineEnds::Glyphs) + "\n";
            continue;
        }
        const LineSelection chosen = selectLines(hit.lines, parsed.text.bytes(), parsed.wholeWords, parsed.context);
        for (std::size_t k = 0; k < chosen.shown.size(); ++k) {
            if (chosen.gapBefore[k]) out += "--\n";
            const TextLine& line = hit.lines[chosen.shown[k]];
            const char mark = chosen.matching[k] ? ':' : '-';
            out += place + mark + std::to_string(line.number) + mark + entryTextToUtf8(line.text) + "\n";
        }
    }
    // Nothing to print counts as success; false means only that a write failed.
    return out.empty() || writeOutput(out);
}

void addHitsToJson(JsonWriter& json, const std::string& path, const std::vector<Hit>& hits,
                   const SearchArguments& parsed) {
    for (const Hit& hit : hits) {
        json.beginObject().key("archive").value(path).key("number").value(hit.number);
        json.key("subject").value(toUtf8(hit.header.subject(), LineEnds::Glyphs));
        if (parsed.refined()) json.key("author").value(toUtf8(hit.header.author(), LineEnds::Glyphs));
        if (parsed.lines) {
            json.key("lines").beginArray();
            // The context is fixed at 0, so the document holds matching lines only, and -C does no
            // more here than switch "lines" on.
            const LineSelection chosen = selectLines(hit.lines, parsed.text.bytes(), parsed.wholeWords, 0);
            for (const std::size_t i : chosen.shown)
                json.beginObject()
                    .key("line")
                    .value(hit.lines[i].number)
                    .key("text")
                    .value(entryTextToUtf8(hit.lines[i].text))
                    .endObject();
            json.endArray();
        }
        json.endObject();
    }
}

// Called only for an archive with a problem. The scan's separate error fields are put back into an
// ArchiveMessage, so that reasonText() can word the reason as it does for other failures.
void reportSkipped(const ScannedArchive& archive) {
    if (archive.problem == ScanProblem::Unreadable) {
        ArchiveMessage why(ArchiveMessageKind::IoFailure, archive.path, 0, archive.systemText);
        why.problem = archive.ioProblem;
        why.errorNumber = archive.errorNumber;
        std::fprintf(stderr, "swg: %s: %s (skipped)\n", archive.path.c_str(), reasonText(why).c_str());
    } else
        std::fprintf(stderr, "swg: %s: not a SWAG archive (skipped)\n", archive.path.c_str());
}

}  // namespace

// Runs in one pass: the engine calls seen for an archive, and seen reports problems, refines the
// hits, prints or collects them and counts them. The exit code is drawn from what seen has
// gathered, so it is settled only after the last archive.
int searchCommand(const Arguments& args) {
    std::string error;
    const SearchArguments parsed = parseSearchArguments(args, error);
    if (parsed.text.empty()) return fail(error);
    // Asked before the scan, so that a refusal does not come at the end of a long search.
    if (!parsed.out.empty() && fileExists(parsed.out) && !parsed.force)
        return fail(parsed.out + " exists (--force replaces it, keeping the old one as " + backupPathFor(parsed.out) +
                    ")");
    const std::vector<std::string> paths = archivesOf(parsed);
    const ScanOptions options{parsed.text, parsed.keysOnly, 0, programCacheDirectory()};
    bool skipped = false;
    std::uint32_t found = 0;
    bool outputFailed = false;  // reported once; nothing more is printed
    JsonWriter json;
    // Built even without --json, where it is simply not used. The array stays open while seen adds
    // hits and is closed after the scan.
    json.beginObject().key("text").value(toUtf8(parsed.text, LineEnds::Glyphs)).key("hits").beginArray();
    auto seen = [&](const ScannedArchive& archive) {
        // There is no return here: hits that came with the problem are still shown and counted,
        // but the exit code will be an error.
        if (archive.problem != ScanProblem::None) {
            reportSkipped(archive);
            skipped = true;
        }
        const RefinedHits refined = refinedHits(archive, parsed);
        if (refined.unreadable) {
            std::fprintf(stderr, "swg: %s (skipped)\n", reportText(*refined.unreadable).c_str());
            skipped = true;
        }
        const std::vector<Hit>& hits = refined.hits;
        if (parsed.json)
            addHitsToJson(json, archive.path, hits, parsed);
        else if (!outputFailed && (archive.problem == ScanProblem::None || !hits.empty()))
            outputFailed = !printHits(archive.path, hits, parsed);
        // These are the hits left after refinement. For --out the limit is tested after each
        // archive, so 65535 hits pass and 65536 stop the search through the exception.
        found += static_cast<std::uint32_t>(hits.size());
        // Entry numbers are 16-bit: a result past 65535 entries could not be opened.
        if (!parsed.out.empty() && found > kMaxEntries) throw TooManyHits{};
    };
    if (parsed.out.empty()) {
        scanArchives(paths, options, {}, seen);
    } else {
        // Written only when something was found, as the program does.
        auto target = ResultArchive::createNew(parsed.out, parsed.text);
        if (parsed.force)
            target->keepOldAs(backupPathFor(parsed.out));
        else
            target->takeOnlyAFreeName();
        try {
            searchCollection(*target, paths, options, {}, seen);
        } catch (const TooManyHits&) {
            return fail(parsed.out + ": more than 65535 hits, more than an archive can hold; not written");
        } catch (const IoError& e) {
            // Once committed, the result archive is in place, so the failure is only reported and
            // the exit code still follows the search. Before that the error goes on to main, which
            // reports it and returns an error.
            if (!target->committed()) throw;
            reportDirectoryNotFlushed(parsed.out, reasonText(e));
        }
    }
    if (parsed.json) {
        json.endArray().key("count").value(found).endObject();
        if (!writeOutput(json.text())) return kExitError;
    }
    // A skipped archive outweighs hits: three hits and one unreadable archive end in an error,
    // because the result may be incomplete. Only a full search without hits gives kExitFindings.
    if (skipped || outputFailed) return kExitError;
    return found > 0 ? kExitDone : kExitFindings;
}

}  // namespace snibox::cli
