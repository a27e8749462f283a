// extract: entries of an archive as source files, named and headed as the program's
// extraction names and heads them.
#include <cstdio>
#include <set>

#include "archive/open_archive.h"
#include "cli/archive_report_text.h"
#include "cli/english_reason.h"
#include "cli/entry_number.h"
#include "cli/entry_text_utf8.h"
#include "cli/put_in_place.h"
#include "cli/swg_commands.h"
#include "output/comment_header.h"
#include "output/declared_name.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "platform/safe_replace.h"
#include "settings/next_default_name.h"
#include "settings/settings.h"

namespace snibox::cli {

namespace {

struct ExtractOptions {
    std::string archive;
    std::vector<std::string> numbers;  // as typed, checked against the archive once open
    bool marked = false;
    bool all = false;
    std::string directory = ".";
    bool header = true;
    bool force = false;
    bool utf8 = false;  // UTF-8 with LF instead of the stored bytes
};

std::optional<ExtractOptions> parseOptions(const Arguments& args, std::string& problem) {
    ExtractOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--marked")
            o.marked = true;
        else if (a == "--all")
            o.all = true;
        else if (a == "--no-header")
            o.header = false;
        else if (a == "--force")
            o.force = true;
        else if (a == "--utf8")
            o.utf8 = true;
        else if (a == "--dir" && i + 1 < args.size())
            o.directory = args[++i];
        else if (a.starts_with("-") && !isSignedNumber(a))
            return problem = "extract: unknown option " + a, std::nullopt;
        else if (o.archive.empty())
            o.archive = a;
        else
            o.numbers.push_back(a);
    }
    const int ways = (o.numbers.empty() ? 0 : 1) + (o.marked ? 1 : 0) + (o.all ? 1 : 0);
    if (o.archive.empty() || ways != 1)
        return problem = "extract needs ARCHIVE and one of: entry numbers, --marked, --all", std::nullopt;
    return o;
}

// The numbers of the entries to extract; nullopt (the reason in problem) when a typed
// number names no entry.
std::optional<std::vector<std::uint16_t>> chosenEntries(const ExtractOptions& o, const ArchiveState& state,
                                                        std::string& problem) {
    std::vector<std::uint16_t> numbers;
    for (const std::string& typed : o.numbers) {
        const auto number = entryNumber(typed, state.entryIndex.size(), problem);
        if (!number) return std::nullopt;
        numbers.push_back(static_cast<std::uint16_t>(*number));
    }
    if (!o.numbers.empty()) return numbers;
    for (const EntryRecord& record : state.entryIndex)
        if (o.all || hasFlag(record, efMarked)) numbers.push_back(record.number);
    return numbers;
}

enum class Extracted {
    Written,
    Left,    // a file of its name is there, or its text could not be loaded whole and true
    Failed,  // writing failed
};

class Extraction {
public:
    Extraction(const ExtractOptions& options, ArchiveState& state) : o_(options), state_(state) {}

    // Writes the entry's file; says on standard error why when it is left out.
    Extracted extract(std::uint16_t number) {
        // Loading reports a text too large for the buffers, one that does not give its CRC,
        // and a read error; a file of such a text would be empty or garbage.
        const ArchiveOutcome loaded = goToEntry(state_, number);
        printReports(loaded.messages);
        if (!loaded.messages.empty() || state_.currentNumber != number) {
            std::fprintf(stderr, "swg: entry %u not extracted\n", number);
            return Extracted::Left;
        }
        const std::string text(reinterpret_cast<const char*>(state_.text()), state_.textLength);
        const std::string path = addBackslash(o_.directory) + nameFor(text) + ".pas";
        const bool exists = fileExists(path);
        if (exists && !o_.force) {
            if (hasOtherHardLinks(path)) {
                std::fprintf(stderr,
                             "swg: %s has other hard links, which would keep the old content (--force overwrites it)\n",
                             path.c_str());
                return Extracted::Left;
            }
            std::fprintf(stderr, "swg: %s exists (--force overwrites it)\n", path.c_str());
            return Extracted::Left;
        }
        const std::string stored = (o_.header ? commentHeader(currentEntryHeaderFields(state_)) : "") + text;
        const std::string bytes = o_.utf8 ? entryTextToUtf8(stored) : stored;
        try {
            SafeReplace file(path);
            file.write(bytes);
            if (exists)
                putInPlace(file, backupName(path));
            else
                putInPlaceAsNew(file);
        } catch (const IoError& e) {
            fail(e.fileName() + ": " + reasonText(e));
            return Extracted::Failed;
        }
        written_.insert(path);
        std::printf("%s\n", path.c_str());
        return Extracted::Written;
    }

private:
    // The declared unit or program, else the next default name; a name already used in
    // this run is not used twice.
    std::string nameFor(const std::string& text) {
        for (const char* keyword : {"Unit", "Program"}) {
            std::string name = findDeclaredName(text, keyword);
            if (name.empty()) continue;
            if (!written_.count(addBackslash(o_.directory) + name + ".pas")) return name;
            break;
        }
        expandName_ = nextDefaultName(expandName_, o_.directory);
        return expandName_;
    }

    // The extension is replaced, not extended: CRT.pas gives CRT.BAK in the same directory.
    static std::string backupName(const std::string& path) {
        const PathParts parts = splitPath(path);
        return parts.directory + parts.name + ".BAK";
    }

    const ExtractOptions& o_;
    ArchiveState& state_;
    std::string expandName_{kDefaultExpandName};
    // Holds full paths, so nameFor has to build its lookup key just as extract builds the path.
    std::set<std::string> written_;
};

}  // namespace

int extractCommand(const Arguments& args) {
    std::string problem;
    const auto options = parseOptions(args, problem);
    if (!options) return fail(problem);
    if (!isDirectory(options->directory)) return fail(options->directory + " is not a directory");

    EntryBuffers buffers;
    ArchiveEvents events;
    ArchiveState state(buffers, events);
    state.setArchivePath(absolutePath(options->archive));
    if (!fileExists(state.archivePath)) return fail(options->archive + ": no such file");
    // Opening loads the first entry; what it finds there counts when that entry is extracted.
    if (const ArchiveOutcome opened = openArchive(state, 0); opened.failed) {
        printReports(opened.messages);
        return kExitError;
    }
    const auto numbers = chosenEntries(*options, state, problem);
    if (!numbers) return fail(problem);
    Extraction extraction(*options, state);
    bool left = false, failed = false;
    for (std::uint16_t n : *numbers) {
        const Extracted outcome = extraction.extract(n);
        left = left || outcome == Extracted::Left;
        failed = failed || outcome == Extracted::Failed;
    }
    if (failed) return kExitError;
    return left ? kExitFindings : kExitDone;
}

}  // namespace snibox::cli
