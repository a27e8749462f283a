/*
 * Turns the program arguments into one decision: run, print help, print the version or report a
 * usage error. Nothing is printed or opened here; the caller acts on the returned structure.
 */
#include "shell/command_line.h"

#include "platform/file_helpers.h"

namespace snibox::shell {

CommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& currentDirectory) {
    CommandLine line;
    // Help and version are looked for in the whole list before the arguments are counted, so
    // "A.SWG B.SWG --help" gives help, not an error. With both present the first one wins.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::help;
            return line;
        }
        if (argument == "--version" || argument == "-V") {
            line.action = CommandLine::Action::version;
            return line;
        }
    }
    if (arguments.empty()) return line;
    if (arguments.size() > 1) {
        line.action = CommandLine::Action::usageError;
        line.error = "only one archive can be opened";
        return line;
    }
    const std::string& name = arguments.front();
    // A single "-" passes as an archive name, while an empty argument is reported like an unknown
    // option.
    if (name.empty() || (name[0] == '-' && name != "-")) {
        line.action = CommandLine::Action::usageError;
        line.error = "unknown option '" + name + "'";
        return line;
    }
    // Only a leading slash marks a name as absolute.
    line.archive = name[0] == '/' ? name : addBackslash(currentDirectory) + name;
    return line;
}

std::string usageText() {
    return "Usage: snibox [ARCHIVE]\n"
           "\n"
           "Manages SWAG source-snippet archives (*.SWG) on a full screen. Without ARCHIVE it\n"
           "opens the archive of the last run or offers the archives of the archive directory.\n"
           "\n"
           "  ARCHIVE        open this archive at start (relative to the current directory)\n"
           "  -h, --help     show this text and end\n"
           "  -V, --version  show the version and end\n"
           "\n"
           "Snibox keeps snibox.ini and its working file in the current directory.\n";
}

std::string versionText() { return "Snibox 3.00\n"; }

}  // namespace snibox::shell
