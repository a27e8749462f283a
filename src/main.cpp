// Snibox: the full-screen manager of SWAG source-snippet archives.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "shell/main_app.h"
#include "ui/terminal/terminal_backend.h"

int main() {
    // What an end from outside could not save, told once the terminal is itself again.
    snibox::shell::ProgramTerminated ended;
    try {
        snibox::ui::TerminalBackendOptions options;
        options.gracefulTermination = true;
        snibox::ui::TerminalBackend backend(options);
        try {
            snibox::shell::MainApp app(backend, snibox::ProgramPlaces::fromSystem());
            app.run();
        } catch (snibox::shell::ProgramTerminated& terminated) {
            ended = std::move(terminated);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snibox: %s\n", e.what());
        return 1;
    }
    for (const std::string& note : ended.notes) std::fprintf(stderr, "snibox: %s\n", note.c_str());
    return ended.exitCode();
}
