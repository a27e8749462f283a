// Snibox: the full-screen manager of SWAG source-snippet archives.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/main_app.h"
#include "ui/terminal/terminal_backend.h"

// Help, version and usage errors are answered before the terminal backend exists, so their text
// goes to the ordinary streams. The exit code is 2 for a bad command line and 1 for an exception;
// otherwise the application or the termination it reports supplies it.
int main(int argc, char** argv) {
    using snibox::shell::CommandLine;
    const snibox::ProgramPlaces places = snibox::ProgramPlaces::fromSystem();
    const CommandLine line =
        snibox::shell::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), places.currentDirectory);
    switch (line.action) {
        case CommandLine::Action::help: std::fputs(snibox::shell::usageText().c_str(), stdout); return 0;
        case CommandLine::Action::version: std::fputs(snibox::shell::versionText().c_str(), stdout); return 0;
        case CommandLine::Action::usageError:
            std::fprintf(stderr, "snibox: %s\n\n%s", line.error.c_str(), snibox::shell::usageText().c_str());
            return 2;
        case CommandLine::Action::run: break;
    }
    // What an end from outside could not save, told once the terminal is itself again.
    snibox::shell::ProgramTerminated ended;
    int status = 0;
    try {
        snibox::ui::TerminalBackendOptions options;
        options.gracefulTermination = true;
        // A termination is caught while the backend still exists; the backend is destroyed at the
        // end of the outer block, before the notes are printed.
        snibox::ui::TerminalBackend backend(options);
        try {
            snibox::shell::MainApp app(backend, places);
            app.setStartArchive(line.archive);
            app.run();
            status = app.exitStatus();
        } catch (snibox::shell::ProgramTerminated& terminated) {
            ended = std::move(terminated);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snibox: %s\n", e.what());
        return 1;
    }
    for (const std::string& note : ended.notes) std::fprintf(stderr, "snibox: %s\n", note.c_str());
    // A termination leaves status at 0, because the throw skips its assignment, so ended supplies
    // the code. A run that ends with status 0 returns the code of the default-constructed ended.
    return status != 0 ? status : ended.exitCode();
}
