// Snibox: the full-screen manager of SWAG source-snippet archives.
#include <cstdio>
#include <exception>

#include "shell/main_app.h"
#include "ui/terminal/terminal_backend.h"

int main() {
    try {
        snibox::ui::TerminalBackendOptions options;
        options.gracefulTermination = true;
        snibox::ui::TerminalBackend backend(options);
        try {
            snibox::shell::MainApp app(backend, snibox::ProgramPlaces::fromSystem());
            app.run();
        } catch (const snibox::shell::ProgramTerminated&) {
            // Ended from outside; everything was saved on the way.
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snibox: %s\n", e.what());
        return 1;
    }
    return 0;
}
