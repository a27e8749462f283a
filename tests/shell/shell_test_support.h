#pragma once
// A whole program in a temporary directory, driven through the headless session.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/entry_packing.h"
#include "shell/main_app.h"
#include "support/temp_dir.h"
#include "ui/headless/headless_session.h"

namespace snibox::testing {

struct ProgramFixture {
    // The desktop's clipboard stays out of the tests: no display, no clipboard tool.
    ProgramFixture() {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    TempDir dir{true};
    ui::HeadlessSession ui;
    shell::MainApp* app = nullptr;
    std::string startArchive;  // as named on the command line

    // An archive in the directory with entries of these texts; subjects "Eintrag n".
    void makeArchive(const std::string& name, const std::vector<std::string>& texts, Cp437View subject = "Testarchiv") {
        std::vector<NewEntry> entries;
        std::tm day{};
        day.tm_year = 96;
        day.tm_mon = 2;
        day.tm_mday = 7;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            NewEntry e;
            e.text = texts[i];
            e.header = EntryHeader::forNewEntry(Cp437Text("Eintrag " + std::to_string(i + 1)),
                                                Cp437Text("Autor " + std::to_string(i + 1)),
                                                "KEY",
                                                Cp437Text("QUELLE" + std::to_string(i + 1) + ".PAS"),
                                                static_cast<std::uint32_t>(texts[i].size()),
                                                day);
            entries.push_back(std::move(e));
        }
        auto codec = std::make_unique<LzhufCodec>();
        EXPECT_TRUE(writeNewArchive(dir.file(name), subject, entries, *codec).ok()) << name;
    }

    // Starts the program; it opens with the load dialog when nothing is remembered.
    void start() {
        makeProgram();
        ui.run(*app);
    }

    // Starts so that an end from outside is caught: endedFromOutside, and what it said.
    shell::ProgramTerminated ended;
    bool endedFromOutside = false;
    void startCatchingTheEnd() {
        makeProgram();
        ui.start([this] {
            try {
                app->run();
            } catch (shell::ProgramTerminated& t) {
                ended = std::move(t);
                endedFromOutside = true;
            }
        });
    }

    // The end from outside, as SIGTERM or a hang-up brings it.
    void endFromOutside() {
        ui::InputEvent e;
        e.kind = ui::InputEvent::Kind::Terminate;
        ui.backend().push(e);
        ui.refresh();
    }

    // Starts and opens the first archive of the load dialog.
    void startWithFirstArchive() {
        start();
        ui.press("Enter");
    }

    std::string screen() const { return ui.screenText(); }

    // The program made in the directory, not yet running.
    void makeProgram() {
        ProgramPlaces places{dir.path().string(), dir.path().string() + "/"};
        app = &ui.own<shell::MainApp>(ui.backend(), places);
        app->setStartArchive(startArchive);
    }
};

}  // namespace snibox::testing
