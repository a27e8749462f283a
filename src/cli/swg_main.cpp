// swg: the archive core from the command line, for scripts and for checking archives.
#include <cstdio>
#include <map>
#include <string>

#include "cli/checked_output.h"
#include "cli/swg_commands.h"
#include "platform/io_error.h"

using namespace snibox::cli;

int main(int argc, char** argv) {
    const Arguments all(argv + 1, argv + argc);
    if (all.empty()) {
        std::fputs(usageText().c_str(), stderr);
        return kExitError;
    }
    if (all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
        std::fputs(usageText().c_str(), stdout);
        return finishOutput(kExitDone);
    }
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
    };
    const auto command = commands.find(all[0]);
    if (command == commands.end()) {
        std::fprintf(stderr, "swg: unknown command '%s'\n\n%s", all[0].c_str(), usageText().c_str());
        return kExitError;
    }
    int exitCode = kExitError;
    try {
        exitCode = command->second(Arguments(all.begin() + 1, all.end()));
    } catch (const snibox::IoError& e) {
        exitCode = fail(e.fileName() + ": " + e.systemText());
    }
    return finishOutput(exitCode);
}
