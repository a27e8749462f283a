// Tries the file and directory dialogs on the terminal backend.
//   snibox_dialog_demo [wildcard]      (default "*.pas" in the current directory)
// F2: file dialog without name line, F3: with name line, F4: change directory,
// Alt+X: end.
#include <cstdio>
#include <exception>
#include <string>

#include "dialogs/ui/ch_dir_dialog.h"
#include "dialogs/ui/dialog_commands.h"
#include "dialogs/ui/file_dialog.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "ui/application.h"
#include "ui/history_store.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/terminal/terminal_backend.h"

namespace {

using namespace snibox;
using namespace snibox::ui;

// Opens the file and directory dialogs modally and reports what was chosen in a message box. The
// status line ties keys to commands, and handleEvent builds the matching dialog on the stack, runs
// it with execView and reads its result before the dialog goes out of scope. The dialogs share one
// history store that belongs to the application. main supplies the wildcard and turns an exception
// into a message and exit code 1.
constexpr CommandId cmOpenFile = 100, cmSaveAs = 101, cmChooseDirectory = 102;
constexpr std::uint8_t kDirectoryHistory = 1;

class DemoApp : public Application {
public:
    DemoApp(Backend& backend, std::string wildcard) : Application(backend), wildcard_(std::move(wildcard)) {
        // The command ids must match the cases in handleEvent; cmQuit has no case there, so ending
        // the program is left to the base class.
        setStatusLine(std::make_unique<StatusLine>(
            statusLineBounds(),
            std::vector<StatusDef>{{0,
                                    0xFFFF,
                                    {{"~F2~ Laden"_cp437, kb::kF2, cmOpenFile},
                                     {"~F3~ Speichern unter"_cp437, kb::kF3, cmSaveAs},
                                     {"~F4~ Verzeichnis"_cp437, kb::kF4, cmChooseDirectory},
                                     {"~Alt+X~ Ende"_cp437, kb::altLetter('X'), cmQuit}}}}));
    }

    void handleEvent(Event& event) override {
        // The base class goes first, so an event it has cleared no longer counts as evCommand
        // below.
        Application::handleEvent(event);
        if (event.what != evCommand) return;
        switch (event.message.command) {
            case cmOpenFile:
            case cmSaveAs: {
                // Read before clearEvent, which may wipe the command that tells the two cases
                // apart.
                const bool save = event.message.command == cmSaveAs;
                clearEvent(event);
                dialogs::FileDialog dialog(
                    wildcard_, save ? "Datei speichern unter"_cp437 : "Laden des Quellcodes"_cp437, save, &history_);
                dialog.setHelpCtx(dialogs::hcFileDialog);
                // Tested against cmCancel because the file dialog confirms with a command of its
                // own, not with cmOK.
                if (execView(dialog) != cmCancel) report(dosText("Gewählt:"), dialog.getFileName());
                break;
            }
            case cmChooseDirectory: {
                clearEvent(event);
                dialogs::ChDirOptions options;
                options.historyId = kDirectoryHistory;
                dialogs::ChDirDialog dialog(options, &history_);
                // The choice is read back as the current directory, so it counts only after cmOK.
                if (execView(dialog) == cmOK) report("Verzeichnis:", currentDirectory());
                break;
            }
            default: break;
        }
    }

private:
    void report(Cp437View text, const std::string& path) {
        messageBox(*this, text + "\n" + toCp437(path, LineEnds::Glyphs), mfInformation | mfOKButton);
    }

    std::string wildcard_;
    // Dialogs get a pointer to this, so it has to outlive them; they are locals of handleEvent.
    HistoryStore history_;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        TerminalBackend terminal;
        // The application refers to the terminal, so the terminal is declared first and destroyed
        // last; both are gone before the handler prints.
        DemoApp app(terminal, argc > 1 ? argv[1] : "*.pas");
        app.run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snibox_dialog_demo: %s\n", e.what());
        return 1;
    }
}
