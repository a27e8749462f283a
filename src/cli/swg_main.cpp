// swg: the archive core from the command line, for scripts and for checking archives.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "cli/checked_output.h"
#include "cli/english_reason.h"
#include "cli/swg_commands.h"
#include "platform/io_error.h"

using namespace snibox::cli;

namespace {

// Help and version texts; a failed write is exit 2 like any other output.
int printed(const std::string& text) { return writeOutput(text) ? finishOutput(kExitDone) : kExitError; }

}  // namespace

int main(int argc, char** argv) {
    const Arguments all(argv + 1, argv + argc);
    if (all.empty()) {
        std::fputs(usageText().c_str(), stderr);
        return kExitError;
    }
    // A lone "help" ends here; "help list" goes on to the branch below, where all[1] is then sure
    // to exist.
    if (all[0] == "--help" || all[0] == "-h" || (all[0] == "help" && all.size() == 1)) {
        return printed(usageText());
    }
    if (all[0] == "--version" || all[0] == "-V") {
        return printed(kVersionText);
    }
    if (all[0] == "help") {
        const auto usage = commandUsage(all[1]);
        if (!usage) return fail("help: unknown command '" + all[1] + "'");
        return printed(*usage);
    }
    // Each name here also needs a row in the table behind commandUsage(): the calls below
    // dereference its result without a test, and unknownOption() accepts only the options listed
    // in that row.
    const std::map<std::string, int (*)(const Arguments&)> commands = {
        // One command a line.
        {"list", listCommand},
        {"show", showCommand},
        {"verify", verifyCommand},
        {"create", createCommand},
        {"codec", codecCommand},
        {"crc", crcCommand},
        {"bench", benchCommand},
        {"copy", copyCommand},
        {"add", addCommand},
        {"extract", extractCommand},
        {"search", searchCommand},
        {"export", exportCommand},
        {"import", importCommand},
    };
    const auto command = commands.find(all[0]);
    if (command == commands.end()) {
        std::fprintf(stderr, "swg: unknown command '%s'\n\n%s", all[0].c_str(), usageText().c_str());
        return kExitError;
    }
    const Arguments rest(all.begin() + 1, all.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end() ||
        std::find(rest.begin(), rest.end(), "-h") != rest.end()) {
        return printed(*commandUsage(all[0]));
    }
    // Checked before the command runs, so a mistyped option is refused before the command does any
    // work. parseSearchArguments() relies on this, since it takes a word it does not know as TEXT
    // or PATH.
    if (const auto option = unknownOption(all[0], rest)) {
        std::fprintf(
            stderr, "swg: %s: unknown option %s\n\n%s", all[0].c_str(), option->c_str(), commandUsage(all[0])->c_str());
        return kExitError;
    }
    int exitCode = kExitError;
    try {
        exitCode = command->second(rest);
    } catch (const snibox::IoError& e) {
        // Only IoError becomes a message and an error exit here; an exception of another type
        // leaves main.
        exitCode = fail(e.fileName() + ": " + reasonText(e));
    }
    // The command's exit code passes through here because output that cannot be written has to end
    // in exit 2 even when the command itself succeeded.
    return finishOutput(exitCode);
}
