// extract: entries of an archive as source files, named and headed as the program's
// extraction names and heads them.
#include <cstdio>
#include <set>

#include "archive/open_archive.h"
#include "cli/reporting_events.h"
#include "cli/swg_commands.h"
#include "output/comment_header.h"
#include "output/declared_name.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/safe_replace.h"
#include "settings/next_default_name.h"
#include "settings/settings.h"

namespace snibox::cli {

namespace {

struct ExtractOptions {
    std::string archive;
    std::vector<std::uint16_t> numbers;
    bool marked = false;
    bool all = false;
    std::string directory = ".";
    bool header = true;
    bool force = false;
};

// Options and plain words may be mixed in any order. The first plain word is the archive and later
// ones are entry numbers: "A.SWG 3 7 --dir out" gives the archive A.SWG, the numbers 3 and 7 and
// the directory out. On an error the comma expression first stores the message in problem, then
// returns nullopt.
std::optional<ExtractOptions> parseOptions(const Arguments& args, std::string& problem) {
    ExtractOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--marked") o.marked = true;
        else if (a == "--all") o.all = true;
        else if (a == "--no-header") o.header = false;
        else if (a == "--force") o.force = true;
        else if (a == "--dir" && i + 1 < args.size()) o.directory = args[++i];
        else if (a.starts_with("-")) return problem = "extract: unknown option " + a, std::nullopt;
        else if (o.archive.empty()) o.archive = a;
        else if (a.find_first_not_of("0123456789") == std::string::npos && a.size() <= 5 && std::stoul(a) > 0)
            o.numbers.push_back(static_cast<std::uint16_t>(std::stoul(a)));
        else return problem = "extract: not an entry number: " + a, std::nullopt;
    }
    // Counts the kinds of selection, not the entries: "3 7" is one way, "3 --all" is two and is
    // refused, as is naming no entries at all.
    const int ways = (o.numbers.empty() ? 0 : 1) + (o.marked ? 1 : 0) + (o.all ? 1 : 0);
    if (o.archive.empty() || ways != 1)
        return problem = "extract needs ARCHIVE and one of: entry numbers, --marked, --all", std::nullopt;
    return o;
}

// Typed numbers keep their order and their repeats; the other two ways follow the order of the
// index. Typed numbers are not compared with the index here, extractCommand does that before it
// writes.
std::vector<std::uint16_t> chosenEntries(const ExtractOptions& o, const ArchiveState& state) {
    if (!o.numbers.empty()) return o.numbers;
    std::vector<std::uint16_t> numbers;
    for (const EntryRecord& record : state.entryIndex)
        if (o.all || hasFlag(record, efMarked)) numbers.push_back(record.number);
    return numbers;
}

// One object serves the whole run, because the names used so far carry over from entry to entry.
// It keeps references, so the options and the state must outlive it.
class Extraction {
public:
    Extraction(const ExtractOptions& options, ArchiveState& state) : o_(options), state_(state) {}

    // Writes the entry's file; false when it had to be left out.
    bool extract(std::uint16_t number) {
        // Has to come first: the text, its length and the header fields below are those of the
        // state's current entry.
        goToEntry(state_, number);
        // The length is passed explicitly, so a zero byte within the text does not end the copy.
        const std::string text(reinterpret_cast<const char*>(state_.text()), state_.textLength);
        const std::string path = addBackslash(o_.directory) + nameFor(text) + ".pas";
        // Looked up before anything is written, since the answer also chooses the kind of commit
        // below.
        const bool exists = fileExists(path);
        if (exists && !o_.force) {
            std::fprintf(stderr, "swg: %s exists (--force overwrites it)\n", path.c_str());
            return false;
        }
        // The header stands in front of the text in the same string, so both reach the file in one
        // write.
        const std::string bytes = (o_.header ? commentHeader(currentEntryHeaderFields(state_)) : "") + text;
        SafeReplace file(path);
        file.write(bytes);
        // An overwritten file goes with a backup name; a path that was free is committed as new.
        if (exists) file.commit(backupName(path));
        else file.commitNew();
        // Recorded only after the commit, so an entry that was left out does not use up its name.
        written_.insert(path);
        std::printf("%s\n", path.c_str());
        return true;
    }

private:
    // The declared unit or program, else the next default name; a name already used in
    // this run is not used twice.
    std::string nameFor(const std::string& text) {
        // A unit name wins over a program name. If the declared name was already written in this
        // run, the loop stops without trying the other keyword: of two entries that declare unit
        // Crt, the first becomes Crt.pas and the second gets a default name.
        for (const char* keyword : {"Unit", "Program"}) {
            const std::string name = findDeclaredName(text, keyword);
            if (name.empty()) continue;
            if (!written_.count(addBackslash(o_.directory) + name + ".pas")) return name;
            break;
        }
        // The last default name is the starting point for the next one, so it is stored and not
        // just returned.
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

// Everything that can be checked is checked before the first file is written: the options, the
// target directory, the archive and each entry number. A wrong number therefore leaves no partial
// result behind.
int extractCommand(const Arguments& args) {
    std::string problem;
    const auto options = parseOptions(args, problem);
    if (!options) return fail(problem);
    if (!isDirectory(options->directory)) return fail(options->directory + " is not a directory");

    // The buffers and events are declared before the state that is built from them, so they are
    // destroyed after it.
    EntryBuffers buffers;
    ReportingEvents events;
    ArchiveState state(buffers, events);
    state.archivePath = absolutePath(options->archive);
    if (!fileExists(state.archivePath)) return fail(options->archive + ": no such file");
    if (!openArchive(state, 0)) return kExitError;
    const std::vector<std::uint16_t> numbers = chosenEntries(*options, state);
    // Entry numbers count from 1 and the parser has refused 0, so only the upper end is tested.
    // With three entries, 4 is reported as outside 1..3.
    for (std::uint16_t n : numbers)
        if (n > state.entryIndex.size())
            return fail("entry " + std::to_string(n) + " does not exist (1.." +
                        std::to_string(state.entryIndex.size()) + ")");
    Extraction extraction(*options, state);
    bool allWritten = true;
    // The call stands left of && so that it runs for every entry; the other way round, the first
    // entry left out would end the extraction.
    for (std::uint16_t n : numbers) allWritten = extraction.extract(n) && allWritten;
    return allWritten ? kExitDone : kExitFindings;
}

}  // namespace snibox::cli
